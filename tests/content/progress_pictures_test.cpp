// The start-up load of every level's progress picture: saved pictures win over the
// base pictures, damaged ones fall back, and the counts reach 63 of 63.
#include <filesystem>
#include <set>

#include "ContentTestSupport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteLoader.h"
#include "support/HostilePictures.h"

using content_test::ContentTest;

namespace {

// Runs the loader's start-up routine over 3 styles of 21 levels and checks which picture each of
// the 63 keys ends up with. The fixture stores a named base sprite for every level, and a test may
// put saved files in the data folder before LoadAll starts the routine and steps frames until it
// is done. Entries are then told apart by sprite name, by texture size or by being the same
// object. The last test replaces single pictures after the load, from bytes in memory.
const char* const kStyles[] = {"wood", "steam", "neon"};

// Four bytes per pixel: everything is first set to 255, then each fourth byte, the red one, is
// overwritten. Picture(8, 6, 200) is 192 bytes of opaque (200, 255, 255).
engine::Image Picture(int w, int h, std::uint8_t red) {
  engine::Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
  return img;
}

class ProgressPictures : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::EnsureSpriteLoader();
    // A base picture for every level of every style.
    for (const char* style : kStyles)
      for (int i = 0; i < 21; ++i) {
        // Entries 0 to 19 are the levels "1" to "20" and entry 20 is "boss", so there is a wood_20
        // but no wood_21.
        const std::string level = ObjectLoader::LevelNameOfEntry(i);
        auto s = std::make_shared<engine::Sprite>();
        // The stored sprite has no texture; its name alone, such as wood_3_base, shows that an
        // entry came from the base pictures.
        s->name = std::string(style) + "_" + level + "_base";
        engine::Resources::Get().Store<engine::Sprite>(ObjectLoader::PathBaseProgress(style, level), s);
      }
  }
  void SaveFile(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine::files::WriteAtomic(engine::files::DataPath(key + "_progress.png"), bytes.data(), bytes.size()));
  }
  void LoadAll() {
    loader().StartInitSpritesLevelProgress();
    FramesUntil([&] { return loader().isInitSpritesLevelProgressDone; });
    // Checked again because the frame loop may also end without the load being done.
    ASSERT_TRUE(loader().isInitSpritesLevelProgressDone);
  }
  std::string NameAt(const std::string& key) {
    auto s = loader().GetSpriteLeveProgress(key);
    return s ? s->name : std::string("<none>");
  }
};

}  // namespace

TEST_F(ProgressPictures, WithoutSavedFilesEveryLevelShowsItsBasePicture) {
  EXPECT_EQ(loader().currentInitSpritesLevelProgressItems, 0);
  // The total starts at 1, not 0, so the ratio is defined before the load has counted its levels.
  EXPECT_EQ(loader().countInitSpritesLevelProgressItems, 1);
  EXPECT_FLOAT_EQ(loader().ProgressRatio(), 0.0f);

  LoadAll();
  EXPECT_EQ(loader().currentInitSpritesLevelProgressItems, 63);
  EXPECT_EQ(loader().countInitSpritesLevelProgressItems, 63);
  EXPECT_FLOAT_EQ(loader().ProgressRatio(), 1.0f);

  std::set<std::string> keys;
  for (const auto& [key, sprite] : loader().spritesLevelProgress) keys.insert(key);
  EXPECT_EQ(keys.size(), 63u);
  EXPECT_TRUE(keys.count("neon_boss"));
  EXPECT_TRUE(keys.count("wood_20"));
  EXPECT_FALSE(keys.count("wood_21"));
  for (const std::string& key : keys) EXPECT_EQ(NameAt(key), key + "_base");
}

TEST_F(ProgressPictures, SavedPictureWinsAndADamagedOneFallsBackToTheBase) {
  // Saved pictures hold JPEG data whatever the file's extension.
  SaveFile("wood_3", engine::EncodeJpeg(Picture(8, 6, 200), 90));
  // The file is named .png like the JPEG one above, and both load, so the format is taken from the
  // bytes and not from the name.
  SaveFile("steam_boss", engine::EncodePng(Picture(4, 2, 10)));
  SaveFile("wood_5", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  // An empty file counts as damaged too, and must not leave the level without a picture.
  SaveFile("neon_1", {});
  LoadAll();

  auto saved = loader().GetSpriteLeveProgress("wood_3");
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->texture, nullptr);
  EXPECT_EQ(saved->texture->width(), 8);
  EXPECT_EQ(saved->texture->height(), 6);
  EXPECT_EQ(saved->pivot, engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(saved->pixelsPerUnit, 100.0f);
  EXPECT_EQ(saved->rect.w, 8);
  EXPECT_EQ(saved->rect.h, 6);
  auto png = loader().GetSpriteLeveProgress("steam_boss");
  ASSERT_TRUE(png && png->texture);
  EXPECT_EQ(png->texture->width(), 4);

  EXPECT_EQ(NameAt("wood_5"), "wood_5_base");
  EXPECT_EQ(NameAt("neon_1"), "neon_1_base");
  // wood_4 never had a saved file; it shows that its damaged neighbour wood_5 did not disturb it.
  EXPECT_EQ(NameAt("wood_4"), "wood_4_base");
  EXPECT_EQ(loader().currentInitSpritesLevelProgressItems, 63);
}

TEST_F(ProgressPictures, MissingBasePictureLeavesAnEmptyEntry) {
  // Forget the stored base pictures and read from a folder that holds none, so the
  // entry stays empty whichever tables ship a base picture.
  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "no_base_pictures";
  std::filesystem::create_directories(empty);
  engine::Resources::Get().SetRoot(empty.string());
  LoadAll();
  EXPECT_EQ(loader().spritesLevelProgress.size(), 63u);
  EXPECT_TRUE(loader().spritesLevelProgress.count("steam_7"));
  EXPECT_EQ(loader().GetSpriteLeveProgress("steam_7"), nullptr);
}

TEST_F(ProgressPictures, TheLoadRunsOncePerRunEvenWhenStartedTwice) {
  loader().StartInitSpritesLevelProgress();
  // One frame lets the first load get under way, so the second start meets a running load. LoadAll
  // then starts it a third time, and the count must still be 63, not a multiple of it.
  world().Tick(0.02);
  loader().StartInitSpritesLevelProgress();
  LoadAll();
  EXPECT_EQ(loader().currentInitSpritesLevelProgressItems, 63);

  // A later start finishes within a frame or two and fetches nothing.
  auto again = loader().StartInitSpritesLevelProgress();
  EXPECT_LE(FramesUntil([&] { return !again.IsRunning(); }), 2);
  EXPECT_EQ(loader().currentInitSpritesLevelProgressItems, 63);
}

TEST_F(ProgressPictures, CapturedBytesReplaceThePictureOnlyWhenTheyDecode) {
  LoadAll();
  EXPECT_TRUE(loader().SetSpriteLevelProgressByBytes(engine::EncodeJpeg(Picture(5, 3, 90)), "wood", "7"));
  auto captured = loader().GetSpriteLeveProgress("wood_7");
  ASSERT_TRUE(captured && captured->texture);
  EXPECT_EQ(captured->texture->width(), 5);
  EXPECT_EQ(captured->pivot, engine::Vec2(0, 0));

  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(loader().SetSpriteLevelProgressByBytes(junk, "wood", "7"));
  // Compares pointers: rejected bytes leave the very same sprite in place, not an equal copy.
  EXPECT_EQ(loader().GetSpriteLeveProgress("wood_7"), captured);
  EXPECT_FALSE(loader().SetSpriteLevelProgressByBytes(junk, "wood", "8"));
  EXPECT_EQ(NameAt("wood_8"), "wood_8_base");
}

// Files left in the data folder under a progress picture's name that would freeze the
// game at start, read past the decoder's input or take gigabytes: each level keeps its
// base picture and the load finishes.
TEST_F(ProgressPictures, HostileSavedPicturesFallBackToTheBase) {
  const auto hostile = test_support::HostilePictures();
  for (std::size_t i = 0; i < hostile.size(); ++i) SaveFile("wood_" + std::to_string(i + 1), hostile[i].bytes);
  LoadAll();
  for (std::size_t i = 0; i < hostile.size(); ++i)
    EXPECT_EQ(NameAt("wood_" + std::to_string(i + 1)), "wood_" + std::to_string(i + 1) + "_base") << hostile[i].what;
  for (const auto& h : hostile) EXPECT_FALSE(loader().SetSpriteLevelProgressByBytes(h.bytes, "steam", "2")) << h.what;
  EXPECT_EQ(NameAt("steam_2"), "steam_2_base");
}
