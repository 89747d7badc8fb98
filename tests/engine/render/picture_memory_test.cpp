// What pictures hold in memory and when they let it go: large pictures decoded only when
// drawn, pictures kept as their encoded bytes, GPU copies released for pictures not drawn
// since a given moment, and cached pictures nobody holds leaving the cache. Whatever is
// let go must come back the same.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLoader.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

namespace {

engine::Image Pattern(int w, int h, int seed) {
  engine::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * (7 + seed) + i / 997);
  return img;
}

class PictureMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-picmem-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root = pattern;
    std::filesystem::create_directories(root + "/pics");
    res.SetRoot(root);
    engine::RegisterSpriteLoader(res);
    renderer = engine::Renderer::Create(
        {.backend = engine::RenderBackend::Software, .headless = true, .width = 300, .height = 260});
    ASSERT_TRUE(renderer);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void WritePicture(const std::string& rel, const engine::Image& img) {
    const auto bytes = engine::EncodePng(img);
    std::ofstream(root + "/" + rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The frame with the picture drawn over all of it.
  std::vector<std::uint8_t> Draw(engine::Texture& tex) {
    renderer->BeginFrame(engine::Color::Black());
    renderer->SetBlendMode(engine::BlendMode::None);
    renderer->DrawQuad(&tex, {0, 0, tex.width(), tex.height()}, {engine::Vec2(0, 0), {300, 0}, {300, 260}, {0, 260}},
                       engine::Color::White());
    renderer->Flush();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    return px;
  }

  std::string root;
  engine::Resources res;
  std::unique_ptr<engine::Renderer> renderer;
  test_support::LogCapture errors{engine::LogLevel::Error};
};

// A large picture is only its size until it is drawn; drawn, its pixels are the file's
// and leave again; released and drawn again, the frame is the same.
TEST_F(PictureMemoryTest, LargePictureIsDecodedWhenDrawnAndComesBackTheSame) {
  const engine::Image img = Pattern(300, 260, 1);
  WritePicture("pics/table.png", img);
  const std::size_t cpuBefore = engine::Texture::ResidentNow().cpuBytes;
  auto t = res.Load<engine::Texture>("pics/table");
  ASSERT_TRUE(t);
  EXPECT_LT(engine::Texture::ResidentNow().cpuBytes, cpuBefore + 300 * 260) << "not even a quarter of its pixels";
  EXPECT_EQ(t->width(), 300);
  EXPECT_EQ(t->height(), 260);
  EXPECT_FALSE(t->pixelsResident()) << "nothing decoded before it is needed";

  const auto first = Draw(*t);
  EXPECT_TRUE(t->hasGpuCopy());
  EXPECT_FALSE(t->pixelsResident());
  EXPECT_EQ(t->pixels(), img.rgba);

  t->ReleaseGpuCopy();
  EXPECT_FALSE(t->hasGpuCopy());
  EXPECT_FALSE(t->pixelsResident()) << "a reloadable picture lets its read pixels go too";
  EXPECT_EQ(Draw(*t), first);
  EXPECT_TRUE(errors.empty());
}

// A file that is not a picture still gives nothing at load, large or small.
TEST_F(PictureMemoryTest, BrokenLargePictureGivesNothing) {
  std::ofstream(root + "/pics/broken.png", std::ios::binary) << "not a picture at all, only text";
  EXPECT_EQ(res.Load<engine::Sprite>("pics/broken"), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PictureMemoryTest, PictureKeptAsItsBytesDecodesWhenDrawn) {
  const engine::Image img = Pattern(120, 90, 2);
  const auto bytes = engine::EncodePng(img);
  auto t = engine::DecodeTextureKeepingBytes(bytes, "kept");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 120);
  EXPECT_FALSE(t->pixelsResident());
  Draw(*t);
  EXPECT_FALSE(t->pixelsResident()) << "uploaded, the pixels go";
  EXPECT_EQ(t->pixels(), img.rgba);

  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
  std::string why;
  EXPECT_EQ(engine::DecodeTextureKeepingBytes(junk, "junk", &why), nullptr);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(errors.empty());
}

// Only pictures not drawn since the period began give up their GPU copies; a small
// picture keeps its pixels and draws the same after the release.
TEST_F(PictureMemoryTest, GpuCopiesOfPicturesNotDrawnSinceAPeriodBeganAreReleased) {
  const engine::Image small = Pattern(16, 16, 3);
  auto old = std::make_shared<engine::Texture>(16, 16, small.rgba, "old");
  auto shown = std::make_shared<engine::Texture>(16, 16, Pattern(16, 16, 4).rgba, "shown");
  const auto before = Draw(*old);
  Draw(*shown);
  ASSERT_TRUE(old->hasGpuCopy() && shown->hasGpuCopy());

  const std::uint64_t period = engine::Texture::BeginUsePeriod();
  Draw(*shown);
  EXPECT_GE(engine::Texture::ReleaseGpuCopiesUnusedSince(period), 1);
  EXPECT_FALSE(old->hasGpuCopy());
  EXPECT_TRUE(shown->hasGpuCopy());
  EXPECT_TRUE(old->pixelsResident()) << "its pixels are the only copy";
  EXPECT_EQ(Draw(*old), before);
}

// Cached pictures leave the cache once nothing else holds them; held ones stay the
// same object, and other kinds of resources stay cached.
TEST_F(PictureMemoryTest, CachedPicturesNobodyHoldsLeaveTheCache) {
  WritePicture("pics/held.png", Pattern(8, 8, 5));
  WritePicture("pics/loose.png", Pattern(8, 8, 6));
  std::ofstream(root + "/pics/words.txt") << "kept";
  auto held = res.Load<engine::Sprite>("pics/held");
  std::weak_ptr<engine::Sprite> loose = res.Load<engine::Sprite>("pics/loose");
  std::weak_ptr<std::string> words = res.Load<std::string>("pics/words");
  ASSERT_TRUE(held && !loose.expired() && !words.expired());

  EXPECT_EQ(res.ReleaseUnused(), 1);
  EXPECT_TRUE(loose.expired());
  EXPECT_FALSE(words.expired());
  EXPECT_EQ(res.Load<engine::Sprite>("pics/held"), held);
  auto again = res.Load<engine::Sprite>("pics/loose");
  ASSERT_TRUE(again) << "read from its file again";
  EXPECT_EQ(again->texture->pixels(), Pattern(8, 8, 6).rgba);
}

// Pictures are converted to RGBA whatever channels the file has.
struct Channels {
  const char* name;
  int comp;
};
class DecodeChannelsTest : public ::testing::TestWithParam<Channels> {};

TEST_P(DecodeChannelsTest, PngOfAnyChannelsDecodesToTheSameRgba) {
  const int comp = GetParam().comp;
  const int w = 5, h = 3;
  const engine::Image src = Pattern(w, h, comp);
  std::vector<std::uint8_t> file(static_cast<std::size_t>(w) * h * comp);
  std::vector<std::uint8_t> expected(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t p = 0; p < static_cast<std::size_t>(w) * h; ++p) {
    const std::uint8_t* s = &src.rgba[p * 4];
    for (int c = 0; c < comp; ++c) file[p * comp + c] = s[c];
    std::uint8_t* e = &expected[p * 4];
    const bool gray = comp <= 2;
    e[0] = s[0];
    e[1] = gray ? s[0] : s[1];
    e[2] = gray ? s[0] : s[2];
    e[3] = comp == 2 ? s[1] : comp == 4 ? s[3] : 255;
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &bytes, w, h, comp, file.data(), w * comp));
  auto img = engine::DecodeImage(bytes);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->rgba, expected);
}

INSTANTIATE_TEST_SUITE_P(Channels, DecodeChannelsTest,
                         ::testing::Values(Channels{"gray", 1}, Channels{"grayAlpha", 2}, Channels{"rgb", 3},
                                           Channels{"rgba", 4}),
                         test_support::ParamName());

}  // namespace
