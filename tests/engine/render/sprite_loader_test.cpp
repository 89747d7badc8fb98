// Sprites from the assets folder: pictures, the folder settings file, bad files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLoader.h"
#include "support/LogCapture.h"

namespace {

// Gives each test its own temporary folder and its own Resources with the sprite loader
// registered, so neither files nor cached assets pass from one test to the next. The errors member
// collects messages at error level for the checks.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-render-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a unique ending, so it needs a writable buffer and
    // pattern holds the real path only afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root = pattern;
    // Writing a file does not create its folder, so balls has to exist before the tests write into
    // it.
    std::filesystem::create_directories(root + "/balls");
    res.SetRoot(root);
    engine::RegisterSpriteLoader(res);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void WritePng(const std::string& rel, int w, int h) {
    // Each byte is 200, alpha included, so these pictures are slightly see-through, and a test
    // that writes some other value can tell it from the file's.
    engine::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
    const auto bytes = engine::EncodePng(img);
    Write(rel, std::string(bytes.begin(), bytes.end()));
  }
  void Write(const std::string& rel, const std::string& text) {
    // Binary mode keeps PNG bytes unchanged, and the temporary stream closes at the end of the
    // statement, so the file is complete before a load reads it.
    std::ofstream(root + "/" + rel, std::ios::binary) << text;
  }

  std::string root;
  engine::Resources res;
  test_support::LogCapture errors{engine::LogLevel::Error};
};

TEST_F(SpriteLoaderTest, PictureWithoutSettingsIsAWholeCentredSprite) {
  WritePng("balls/ball.png", 64, 32);
  auto s = res.Load<engine::Sprite>("balls/ball");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect.w, 64);
  EXPECT_EQ(s->rect.h, 32);
  EXPECT_FLOAT_EQ(s->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
  EXPECT_EQ(s->name, "balls/ball");
  // Compares pointers: the second load must return the same object, not an equal one.
  EXPECT_EQ(res.Load<engine::Sprite>("balls/ball"), s);  // cached
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteLoaderTest, FolderSettingsGivePivotScaleAndRegion) {
  WritePng("balls/sheet.png", 64, 32);
  // The region starts at x = 32 and is 32 wide, just reaching the right edge of the 64 pixel
  // picture. At 32 pixels a unit its width becomes 1 unit.
  Write("balls/.sprites.json",
        R"({"sheet": {"pivot": [0, 1], "pixelsPerUnit": 32, "rect": [32, 0, 32, 16]}, "other": {}})");
  auto s = res.Load<engine::Sprite>("balls/sheet");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect.x, 32);
  EXPECT_EQ(s->rect.w, 32);
  EXPECT_EQ(s->rect.h, 16);
  EXPECT_FLOAT_EQ(s->pivot.y, 1);
  EXPECT_FLOAT_EQ(s->size().x, 1.0f);
  // The settings file is not a resource of the folder.
  for (const auto& p : res.ListFolder("balls")) EXPECT_EQ(p.find(".sprites"), std::string::npos) << p;
}

TEST_F(SpriteLoaderTest, BadSettingsAreReportedAndDefaultsKept) {
  struct Case {
    const char* settings;
    const char* mentions;
  };
  const Case cases[] = {
      {"{ not json", "not a JSON object"},
      {R"({"ball": {"rect": [0, 0, 999, 10]}})", "rect"},
      {R"({"ball": {"pixelsPerUnit": -3}})", "pixelsPerUnit"},
      {R"({"ball": {"pivot": "middle"}})", "pivot"},
      {R"({"ball": 7})", "not an object"},
  };
  WritePng("balls/ball.png", 16, 16);
  for (const Case& c : cases) {
    // Without this the sprite of the previous round would be returned and the new settings never
    // read. Clearing the log as well lets each round ask for one error of its own.
    res.ClearCache();
    errors.Clear();
    Write("balls/.sprites.json", c.settings);
    auto s = res.Load<engine::Sprite>("balls/ball");
    ASSERT_TRUE(s) << c.settings;
    // The whole 16 pixel picture and the default scale are kept, even for the row whose region of
    // 999 does not fit.
    EXPECT_EQ(s->rect.w, 16);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
    // One error a load, and it has to name both the settings file and what was wrong in it, so
    // that someone editing the folder can find the place.
    ASSERT_EQ(errors.size(), 1u) << c.settings;
    EXPECT_NE(errors.text(0).find(".sprites.json"), std::string::npos) << errors.text(0);
    EXPECT_NE(errors.text(0).find(c.mentions), std::string::npos) << errors.text(0);
  }
}

TEST_F(SpriteLoaderTest, MissingOrBrokenPicturesGiveNull) {
  EXPECT_EQ(res.Load<engine::Sprite>("balls/none"), nullptr);
  Write("balls/broken.png", "this is not a picture");
  EXPECT_EQ(res.Load<engine::Sprite>("balls/broken"), nullptr);
  // Two loads failed but only one is reported: an absent picture gives null in silence, while a
  // file that cannot be decoded is an error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.text(0).find("broken.png"), std::string::npos);
}

TEST_F(SpriteLoaderTest, TexturesLoadThroughTheSameFiles) {
  WritePng("balls/ball.png", 8, 4);
  // The same path as a sprite would use; the type asked for decides whether a Sprite or the
  // Texture itself comes back.
  auto t = res.Load<engine::Texture>("balls/ball");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 8);
}

// A large picture's pixels leave memory once the GPU has them and come back from its
// file, the same, when they are read or another renderer needs them.
TEST_F(SpriteLoaderTest, LargePicturesKeepTheirPixelsOnlyOnTheGpu) {
  const int w = 300, h = 260;
  engine::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  // The multiplier makes neighbouring bytes differ and the slow i / 1000 term shifts the pattern
  // down the picture, so a misplaced row would not match. Values wrap at 256. Alpha varies too, so
  // the picture is not opaque.
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
  const auto bytes = engine::EncodePng(img);
  Write("balls/table.png", std::string(bytes.begin(), bytes.end()));
  WritePng("balls/small.png", 16, 16);
  auto t = res.Load<engine::Texture>("balls/table");
  auto small = res.Load<engine::Texture>("balls/small");
  ASSERT_TRUE(t && small);

  // Each call makes a renderer and destroys it on return, so the next call has to upload again and
  // needs the pixels back. It uses EXPECT and an early return because ASSERT cannot be used in a
  // function that returns a value.
  auto draw = [](engine::Texture& tex) {
    auto r = engine::Renderer::Create(
        {.backend = engine::RenderBackend::Software, .headless = true, .width = 300, .height = 260});
    EXPECT_TRUE(r);
    if (!r) return std::vector<std::uint8_t>{};
    r->BeginFrame(engine::Color::Black());
    // Blending is off so that the texels with partial alpha are written as they are and not mixed
    // with the black background.
    r->SetBlendMode(engine::BlendMode::None);
    r->DrawQuad(&tex, {0, 0, tex.width(), tex.height()}, {engine::Vec2(0, 0), {300, 0}, {300, 260}, {0, 260}},
                engine::Color::White());
    r->Flush();
    std::vector<std::uint8_t> px;
    int pw = 0, ph = 0;
    EXPECT_TRUE(r->ReadPixels(px, pw, ph));
    return px;
  };
  const auto first = draw(*t);
  draw(*small);
  EXPECT_FALSE(t->pixelsResident());
  EXPECT_TRUE(small->pixelsResident()) << "small pictures stay as they are";
  EXPECT_TRUE(t->coverage().opaque == false);
  // Another renderer gets the same picture.
  EXPECT_EQ(draw(*t), first);
  // Reading the pixels brings them back from the file, and they must equal what was encoded, byte
  // for byte.
  EXPECT_EQ(t->pixels(), img.rgba);
  EXPECT_TRUE(errors.empty());

  // The file gone: one error naming it, a clear picture, no crash.
  draw(*t);
  // The draw just above lets go of the pixels that the comparison had brought back; otherwise they
  // would still be in memory and the missing file would go unnoticed.
  std::filesystem::remove(root + "/balls/table.png");
  EXPECT_EQ(t->pixels().size(), img.rgba.size());
  // The original alpha at this index was 3 * 7 = 21, so 0 shows a cleared picture and not old
  // data. The buffer keeps its full size, so code that indexes it stays in range.
  EXPECT_EQ(t->pixels()[3], 0);
  // The pixels were asked for twice since the file went, but the failure is reported only once.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.text(0).find("table.png"), std::string::npos);
}

// Pictures decoded ahead on worker threads load as if read then; a broken one is
// reported by the load as usual, and one not prefetched is read from its file.
TEST_F(SpriteLoaderTest, PrefetchedPicturesLoadAsIfReadThen) {
  engine::Image img{40, 30, std::vector<std::uint8_t>(40 * 30 * 4)};
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 13);
  const auto bytes = engine::EncodePng(img);
  Write("balls/ahead.png", std::string(bytes.begin(), bytes.end()));
  Write("balls/broken.png", "this is not a picture");
  WritePng("balls/later.png", 8, 8);
  WritePng("balls/direct.png", 8, 8);
  // Four paths with four fates: ahead is loaded, broken fails to decode, gone does not exist, and
  // direct is fetched but never loaded. The picture later is left out on purpose.
  engine::PrefetchPictures(
      {root + "/balls/ahead.png", root + "/balls/broken.png", root + "/balls/gone.png", root + "/balls/direct.png"});
  auto ahead = res.Load<engine::Texture>("balls/ahead");
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->width(), 40);
  EXPECT_EQ(ahead->pixels(), img.rgba);
  // A decoded picture is handed over once. The texture load above took it, so asking again gives
  // null.
  EXPECT_EQ(engine::TakePrefetchedPicture(root + "/balls/ahead.png", "again"), nullptr) << "the load took it";
  EXPECT_EQ(res.Load<engine::Sprite>("balls/ahead")->name, "balls/ahead");
  EXPECT_EQ(res.Load<engine::Sprite>("balls/broken"), nullptr);
  // The one error comes from loading broken; the absent file in the list added none of its own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.text(0).find("broken.png"), std::string::npos);
  EXPECT_TRUE(res.Load<engine::Texture>("balls/later"));
  EXPECT_EQ(engine::TakePrefetchedPicture(root + "/balls/gone.png", "gone"), nullptr);
  engine::DropPrefetchedPictures();
  // The file was valid and nobody had taken it, so null here comes from the drop alone.
  EXPECT_EQ(engine::TakePrefetchedPicture(root + "/balls/direct.png", "direct"), nullptr) << "let go";
}

// Pixels written by the game are never thrown away for the file's.
TEST_F(SpriteLoaderTest, WrittenPixelsOfALargePictureStay) {
  // The same size as the picture that gave up its pixels after drawing in the test above, so here
  // only the write can be what keeps them.
  WritePng("balls/table.png", 300, 260);
  auto t = res.Load<engine::Texture>("balls/table");
  ASSERT_TRUE(t);
  t->mutablePixels()[0] = 1;
  // Tells the texture that its pixels no longer match the file. It has to come before the upload
  // below, which is the point where a large picture would let go of them.
  t->MarkPixelsChanged();
  auto r =
      engine::Renderer::Create({.backend = engine::RenderBackend::Software, .headless = true, .width = 8, .height = 8});
  ASSERT_TRUE(r);
  ASSERT_TRUE(t->ForRenderer(r->sdl()));
  EXPECT_TRUE(t->pixelsResident());
  // The file holds 200 at this byte, so 1 shows that the pixels were not read again from disk.
  EXPECT_EQ(t->pixels()[0], 1);
}

}  // namespace
