// The base-picture tool: the order it walks the levels in, its resampling, and a run
// over the game's tables that skips the levels without one and writes pictures the
// resources load as sprites.
#include <algorithm>
#include <filesystem>

#include "ProgressCaptureSupport.h"
#include "content/MakePreviews.h"
#include "content/ScreenShotMaker.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteLoader.h"
#include "table/Level.h"

using namespace progress_test;

namespace {

const char* const kStyles[] = {"wood", "steam", "neon"};

// Every level in the tool's order.
std::vector<std::string> AllKeys() {
  std::vector<std::string> keys;
  for (const char* s : kStyles)
    for (int i = 0; i < 21; ++i) keys.push_back(std::string(s) + "_" + ObjectLoader::LevelNameOfEntry(i));
  return keys;
}

engine::Image Gray(int w, int h, std::initializer_list<int> values) {
  engine::Image img{.width = w, .height = h, .rgba = {}};
  for (int v : values)
    for (int c = 0; c < 4; ++c) img.rgba.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : v));
  return img;
}

std::vector<int> Reds(const engine::Image& img) {
  std::vector<int> out;
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) out.push_back(img.rgba[i]);
  return out;
}

}  // namespace

TEST(PreviewOrder, WalksEveryStyleFromOneToTheBossThenStops) {
  std::vector<std::string> walked = {"wood_1"};
  std::string style = "wood", level = "1";
  for (int guard = 0; guard < 100; ++guard) {
    auto next = ScreenShotMaker::NextOf(style, level);
    if (!next) break;
    std::tie(style, level) = *next;
    walked.push_back(style + "_" + level);
  }
  EXPECT_EQ(walked, AllKeys());
  EXPECT_EQ(ScreenShotMaker::NextOf("wood", "20"), std::make_pair(std::string("wood"), std::string("boss")));
  EXPECT_EQ(ScreenShotMaker::NextOf("steam", "boss"), std::make_pair(std::string("neon"), std::string("1")));
  // Names outside the game's levels end the walk rather than loop.
  for (auto [s, l] : std::vector<std::pair<std::string, std::string>>{{"neon", "boss"},
                                                                      {"wood", "21"},
                                                                      {"wood", "0"},
                                                                      {"wood", "07"},
                                                                      {"wood", ""},
                                                                      {"wood", "x1"},
                                                                      {"marble", "1"},
                                                                      {"", "1"},
                                                                      {"wood", "99999999999"}})
    EXPECT_FALSE(ScreenShotMaker::NextOf(s, l)) << s << " " << l;
}

TEST(PreviewScale, SamplesAtEachPixelsLowerLeftCornerWithRowsFromTheBottom) {
  // Across: the second pixel's corner lies halfway between the two source pixels.
  EXPECT_EQ(Reds(ScreenShotMaker::ScaleTexture(Gray(2, 1, {0, 200}), 2, 1)), (std::vector<int>{0, 100}));
  // Down: the picture's bottom row is sampled first; the top row lies half a pixel up.
  EXPECT_EQ(Reds(ScreenShotMaker::ScaleTexture(Gray(1, 2, {200, 0}), 1, 2)), (std::vector<int>{100, 0}));
  // Halving a 4 × 1 strip takes the corners of the wide pixels, between source pixels.
  EXPECT_EQ(Reds(ScreenShotMaker::ScaleTexture(Gray(4, 1, {0, 40, 80, 120}), 2, 1)), (std::vector<int>{0, 60}));
  // A plain picture stays plain at any size, edges included.
  auto big = ScreenShotMaker::ScaleTexture(Gray(2, 2, {77, 77, 77, 77}), 7, 5);
  EXPECT_EQ(big.width, 7);
  EXPECT_EQ(big.height, 5);
  EXPECT_EQ(Reds(big), std::vector<int>(35, 77));
  // Nothing to scale, or nowhere to: an empty picture.
  EXPECT_TRUE(ScreenShotMaker::ScaleTexture(engine::Image{}, 4, 4).empty());
  EXPECT_TRUE(ScreenShotMaker::ScaleTexture(Gray(1, 1, {5}), 0, 4).empty());
}

namespace {

class PreviewRun : public PhotographedWorld {
 protected:
  void SetUp() override {
    PhotographedWorld::SetUp();
    engine::Screen::Of(world()).SetSize(108, 192);  // the renderer's own output size
    root_ = std::filesystem::path(dataDir()) / "made";
    folder_ = (root_ / "preview").string();
  }
  // Runs the tool to its end; the frames it took.
  int RunTool() {
    maker_ = StartMakePreviews(world(), folder_);
    if (!maker_) return -1;
    return FramesUntil(
        [&] {
          mostTables = std::max(mostTables, world().FindAll<Level>(true).size());
          return !maker_ || maker_->isFinished;
        },
        3000);
  }
  ScreenShotMaker& maker() { return *maker_.Get(); }
  std::size_t mostTables = 0;  // tables alive at once during the run
  const std::string& folder() const { return folder_; }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
  std::string folder_;
  engine::Ref<ScreenShotMaker> maker_;
};

}  // namespace

TEST_F(PreviewRun, WithoutAnyTableEveryLevelIsSkippedQuietly) {
  // A resource root without tables, but with the game's configuration already loaded.
  engine::Resources::Get().SetRoot(root());
  test_support::LogCapture errors;
  ASSERT_GE(RunTool(), 0);
  ASSERT_TRUE(maker().isFinished);
  EXPECT_TRUE(maker().written.empty());
  EXPECT_EQ(maker().skipped, AllKeys());
  EXPECT_FALSE(std::filesystem::exists(folder()));
  EXPECT_EQ(errors.ErrorCount(), 0) << errors.FirstError();
}

TEST_F(PreviewRun, WritesABasePictureForEveryTableInOrderThatLoadsAsItsSprite) {
  std::vector<std::string> expected, missing;
  for (const std::string& key : AllKeys()) {
    const auto cut = key.find('_');
    const bool has = engine::Resources::Get().Exists(ObjectLoader::PathLevel(key.substr(0, cut), key.substr(cut + 1)));
    (has ? expected : missing).push_back(key);
  }
  ASSERT_FALSE(expected.empty()) << "the game has no tables to photograph";

  ASSERT_GE(RunTool(), 0);
  ASSERT_TRUE(maker().isFinished);
  std::vector<std::string> written;
  for (const std::string& path : maker().written) written.push_back(std::filesystem::path(path).filename().string());
  std::vector<std::string> wanted;
  for (const std::string& key : expected) wanted.push_back(key + "_base.png");
  EXPECT_EQ(written, wanted);
  EXPECT_EQ(maker().skipped, missing);

  // Each table is cleared away before the next one is built; the last stays only when
  // it is the last level of all.
  EXPECT_EQ(mostTables, 1u);
  world().Tick(0.02);
  EXPECT_EQ(world().FindAll<Level>(true).size(), expected.back() == "neon_boss" ? 1u : 0u);

  // A 108 × 192 screen gives 288 × 512 pictures, PNG, opaque.
  for (const std::string& path : maker().written) {
    auto bytes = engine::files::ReadBytes(path);
    ASSERT_TRUE(bytes) << path;
    ASSERT_GT(bytes->size(), 8u);
    EXPECT_EQ((*bytes)[1], 'P') << path;
    auto img = engine::DecodeImage(*bytes);
    ASSERT_TRUE(img) << path;
    EXPECT_EQ(img->width, 288);
    EXPECT_EQ(img->height, 512);
    EXPECT_EQ(img->rgba[3], 255);
  }
  // Put among the resources, a picture is the level's base picture.
  engine::Resources::Get().SetRoot(root());
  engine::EnsureSpriteLoader();
  auto sprite = engine::Resources::Get().LoadOptional<engine::Sprite>(ObjectLoader::PathBaseProgress(
      expected.front().substr(0, expected.front().find('_')), expected.front().substr(expected.front().find('_') + 1)));
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->texture->width(), 288);
  EXPECT_EQ(sprite->texture->height(), 512);
}
