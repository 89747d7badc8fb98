// The picture of a won level: what the main camera sees, 768 pixels high with the
// screen's aspect, as JPEG in the data folder and, before that, in the loader's memory.
#include "ProgressCaptureSupport.h"
#include "content/ProgressPicture.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"

using namespace progress_test;

namespace {

struct RoutineHost : engine::Component {};

class ProgressCapture : public PhotographedWorld {
 protected:
  void SetUp() override {
    PhotographedWorld::SetUp();
    host_ = world().CreateWith<RoutineHost>("host");
  }

  // Runs the capture steps as the game scene does after a win; the frames it took.
  int RunCapture(const std::string& style, const std::string& level) {
    hideCalls = 0;
    fileWhenHidden = true;
    pictureWhenHidden = true;
    auto handle = host_->StartRoutine(ProgressPicture::GetScreenshot(world(), style, level, [&, style, level] {
      ++hideCalls;
      fileWhenHidden = engine::files::Exists(ObjectLoader::PathSaveProgress(style, level));
      pictureWhenHidden = loader().GetSpriteLeveProgress(ObjectLoader::Key(style, level)) != nullptr;
    }));
    return FramesUntil([&] { return !handle.IsRunning(); }, 20);
  }

  std::vector<std::uint8_t> FileBytes(const std::string& key) {
    auto bytes = engine::files::ReadBytes(engine::files::DataPath(key + "_progress.png"));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  int hideCalls = 0;
  bool fileWhenHidden = true;
  bool pictureWhenHidden = true;

 private:
  RoutineHost* host_ = nullptr;
};

}  // namespace

TEST(ProgressPictureSize, IsSevenHundredSixtyEightHighWithTheScreensAspect) {
  struct Case {
    int screenW, screenH, width;
  } cases[] = {
      {1080, 1920, 432},                      // portrait phone
      {1440, 2960, 373},                      // 373.62 truncated
      {720, 1280, 432},  {1920, 1080, 1365},  // 1365.33 truncated
      {768, 768, 768},   {0, 1920, 0},        // no screen: no picture
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressPicture::Width(c.screenW, c.screenH), c.width) << c.screenW << "x" << c.screenH;
}

TEST_F(ProgressCapture, AWinOnA1080x1920ScreenGivesA432x768JpegAndTheSameInMemory) {
  BuildTable();
  const std::set<std::string> before = DataFiles();
  const int frames = RunCapture("wood", "12");

  // The user interface is hidden first, and the picture is taken a frame later.
  EXPECT_EQ(hideCalls, 1);
  EXPECT_FALSE(fileWhenHidden);
  EXPECT_FALSE(pictureWhenHidden);
  EXPECT_GE(frames, 2);

  const auto bytes = FileBytes("wood_12");
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);  // JPEG, whatever the name says
  EXPECT_EQ(bytes[1], 0xD8);
  auto picture = engine::DecodeImage(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 432);
  EXPECT_EQ(picture->height, 768);
  EXPECT_TRUE(Near(PixelOf(*picture, 108, 384), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelOf(*picture, 324, 384), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelOf(*picture, 216, 20), {0, 0, 255}));

  // Only the picture is new in the folder: no temporary file is left behind.
  std::set<std::string> after = DataFiles();
  EXPECT_EQ(after.erase("wood_12_progress.png"), 1u);
  EXPECT_EQ(after, before);

  // The menu's picture of the level is the decoded capture: whole texture, pivot at
  // the bottom-left corner, 100 pixels per unit.
  auto sprite = loader().GetSpriteLeveProgress("wood_12");
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->texture->width(), 432);
  EXPECT_EQ(sprite->texture->height(), 768);
  EXPECT_EQ(sprite->texture->pixels(), picture->rgba);
  EXPECT_EQ(sprite->pivot, engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
  EXPECT_FALSE(loader().GetSpriteLeveProgress("wood_11"));
}

TEST_F(ProgressCapture, ALaterWinReplacesTheOldPictureWhole) {
  BuildTable();
  // An earlier picture, larger than the new one will be.
  std::vector<std::uint8_t> old(3'000'000, 0xAB);
  ASSERT_TRUE(engine::files::WriteAtomic(ObjectLoader::PathSaveProgress("steam", "boss"), old.data(), old.size()));
  const std::set<std::string> before = DataFiles();

  RunCapture("steam", "boss");
  const auto bytes = FileBytes("steam_boss");
  // Exactly the bytes of a fresh capture of the same table: nothing of the old file.
  EXPECT_EQ(bytes, ProgressPicture::MyCapture(world(), "steam", "boss"));
  EXPECT_LT(bytes.size(), old.size());
  EXPECT_EQ(DataFiles(), before);
  EXPECT_TRUE(loader().GetSpriteLeveProgress("steam_boss"));
}

TEST_F(ProgressCapture, AWiderScreenGivesAWiderPicture) {
  BuildTable();
  engine::Screen::Of(world()).SetSize(1440, 2960);
  RunCapture("neon", "3");
  auto picture = engine::DecodeImage(FileBytes("neon_3"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 373);
  EXPECT_EQ(picture->height, 768);
}

TEST_F(ProgressCapture, WithoutACameraNothingIsWrittenAndTheOldPictureStays) {
  // No camera on the table: the capture fails and must not wipe the earlier win.
  const std::vector<std::uint8_t> old =
      engine::EncodeJpeg(engine::Image{.width = 4, .height = 4, .rgba = std::vector<std::uint8_t>(64, 200)}, 90);
  ASSERT_TRUE(engine::files::WriteAtomic(ObjectLoader::PathSaveProgress("wood", "5"), old.data(), old.size()));
  ASSERT_TRUE(loader().SetSpriteLevelProgressByBytes(old, "wood", "5"));
  const auto spriteBefore = loader().GetSpriteLeveProgress("wood_5");

  test_support::LogCapture errors;
  RunCapture("wood", "5");
  EXPECT_EQ(errors.ErrorCount(), 2);  // no camera to capture with, and so no picture
  EXPECT_EQ(FileBytes("wood_5"), old);
  EXPECT_EQ(loader().GetSpriteLeveProgress("wood_5"), spriteBefore);
}

TEST_F(ProgressCapture, BytesThatAreNotAPictureChangeNothing) {
  const std::vector<std::uint8_t> good =
      engine::EncodePng(engine::Image{.width = 2, .height = 3, .rgba = std::vector<std::uint8_t>(24, 90)});
  ASSERT_TRUE(loader().SetSpriteLevelProgressByBytes(good, "wood", "7"));
  const auto kept = loader().GetSpriteLeveProgress("wood_7");
  ASSERT_TRUE(kept);

  const std::vector<std::vector<std::uint8_t>> bad = {
      {}, {0xFF, 0xD8, 0xFF}, {'h', 'e', 'l', 'l', 'o'}, std::vector<std::uint8_t>(good.begin(), good.begin() + 20)};
  for (const auto& bytes : bad) {
    EXPECT_FALSE(loader().SetSpriteLevelProgressByBytes(bytes, "wood", "7"));
    EXPECT_EQ(loader().GetSpriteLeveProgress("wood_7"), kept);
    EXPECT_FALSE(loader().SetSpriteLevelProgressByBytes(bytes, "wood", "8"));
    EXPECT_FALSE(loader().spritesLevelProgress.count("wood_8"));
  }
  // Nothing to write is not written: the file of an earlier win would survive.
  EXPECT_FALSE(ProgressPicture::Save_ScreenshotBytes({}, "wood", "7"));
  EXPECT_FALSE(engine::files::Exists(ObjectLoader::PathSaveProgress("wood", "7")));
}
