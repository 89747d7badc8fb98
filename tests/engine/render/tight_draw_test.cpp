// A large picture drawn as its visible blocks looks the same as the picture drawn as one
// quad: turned, scaled, mirrored, faded, added, opaque, framed by opaque parts drawn
// without blending, on both renderers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Vec2;

// 420 × 300 texels, clear but for a few soft discs and a thin diagonal line: most blocks
// are empty, some are touched only by a single texel at their edge.
std::shared_ptr<engine::Texture> SparsePicture() {
  const int w = 420, h = 300;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
  auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  };
  const struct { int x, y, r; } discs[] = {{60, 60, 40}, {300, 200, 70}, {400, 20, 25}};
  for (const auto& d : discs)
    for (int y = d.y - d.r; y <= d.y + d.r; ++y)
      for (int x = d.x - d.r; x <= d.x + d.r; ++x) {
        const float dist = std::hypot(float(x - d.x), float(y - d.y)) / d.r;
        if (dist < 1)
          put(x, y, 250, static_cast<std::uint8_t>(120 + x % 100), 40, static_cast<std::uint8_t>(255 * (1 - dist)));
      }
  for (int i = 0; i < 280; ++i) put(100 + i / 2, 10 + i, 30, 220, 250, 255);
  put(127, 150, 255, 255, 255, 255);  // a lone texel on a block edge
  return std::make_shared<engine::Texture>(w, h, std::move(px), "sparse");
}

std::shared_ptr<engine::Texture> OpaquePicture() {
  const int w = 300, h = 300;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w), p[1] = static_cast<std::uint8_t>(y * 255 / h), p[2] = 90;
    }
  return std::make_shared<engine::Texture>(w, h, std::move(px), "opaque");
}

// 420 × 300 texels: a clear middle inside an opaque border 70 texels wide whose inner
// edge fades out, like a table's frame; a few clear holes lie in the border.
std::shared_ptr<engine::Texture> FramedPicture() {
  const int w = 420, h = 300, border = 70;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      const int in = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));  // distance from the edge
      p[0] = static_cast<std::uint8_t>(x * 255 / w), p[1] = static_cast<std::uint8_t>(y * 255 / h), p[2] = 140;
      p[3] = in < border - 10 ? 255 : in < border ? static_cast<std::uint8_t>(255 * (border - in) / 10) : 0;
      if ((x - 20) * (x - 20) + (y - 150) * (y - 150) < 36) p[3] = 0;  // a hole in the border
    }
  return std::make_shared<engine::Texture>(w, h, std::move(px), "framed");
}

enum class Kind { Sparse, Opaque, Framed };

struct TightCase {
  std::string name;
  Kind kind;
  float angleDeg, scale;
  bool mirror;
  engine::BlendMode blend;
  float alpha;
};

struct Frame {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
};

Frame DrawOnce(engine::Renderer& r, engine::Texture& tex, const TightCase& c, bool tight) {
  r.BeginFrame(Color(0.2f, 0.3f, 0.4f));
  r.FillRect(30, 30, 120, 200, Color(0.9f, 0.1f, 0.5f, 0.7f));  // something under the picture
  const float a = c.angleDeg * 3.14159265f / 180.0f;
  const Vec2 centre{160, 160};
  const Vec2 ax = Vec2{std::cos(a), std::sin(a)} * (tex.width() * 0.5f * c.scale) * (c.mirror ? -1.0f : 1.0f);
  const Vec2 ay = Vec2{-std::sin(a), std::cos(a)} * (tex.height() * 0.5f * c.scale);
  const engine::QuadCorners q = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
  const engine::PixelRect src{0, 0, tex.width(), tex.height()};
  const Color tint(1, 1, 1, c.alpha);
  if (tight) {
    engine::DrawTight(r, tex, src, q, tint, c.blend);
  } else {
    r.SetBlendMode(c.blend);
    r.DrawQuad(&tex, src, q, tint);
  }
  r.SetBlendMode(engine::BlendMode::Alpha);
  Frame f;
  EXPECT_TRUE(r.ReadPixels(f.px, f.w, f.h));
  return f;
}

class TightDraw : public ::testing::TestWithParam<std::tuple<engine::RenderBackend, TightCase>> {};

TEST_P(TightDraw, LooksLikeTheWholeQuad) {
  const auto [backend, c] = GetParam();
  if (backend == engine::RenderBackend::OpenGL) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  }
  auto r = engine::Renderer::Create({.backend = backend, .headless = true, .width = 320, .height = 320});
  if (!r) GTEST_SKIP() << "renderer not available";
  auto tex = c.kind == Kind::Opaque ? OpaquePicture() : c.kind == Kind::Framed ? FramedPicture() : SparsePicture();
  const Frame whole = DrawOnce(*r, *tex, c, false);
  const Frame tight = DrawOnce(*r, *tex, c, true);
  ASSERT_EQ(whole.px.size(), tight.px.size());
  int off = 0, worst = 0;
  for (std::size_t i = 0; i < whole.px.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(whole.px[i + k]) - int(tight.px[i + k])));
    worst = std::max(worst, d);
    if (d > 3) ++off;
  }
  // Same to the eye: at most a few seam pixels off, and those only slightly.
  EXPECT_LE(off, static_cast<int>(whole.px.size() / 4 / 1000)) << "worst channel difference " << worst;
  EXPECT_LE(worst, 24);
}

const TightCase kCases[] = {
    {"Upright", Kind::Sparse, 0, 0.7f, false, engine::BlendMode::Alpha, 1},
    {"Turned", Kind::Sparse, 33, 0.6f, false, engine::BlendMode::Alpha, 1},
    {"Enlarged", Kind::Sparse, 0, 1.9f, false, engine::BlendMode::Alpha, 1},
    {"MirroredAndFaded", Kind::Sparse, -12, 0.8f, true, engine::BlendMode::Alpha, 0.35f},
    {"Added", Kind::Sparse, 8, 0.75f, false, engine::BlendMode::Additive, 0.9f},
    {"Multiplied", Kind::Sparse, 0, 0.7f, false, engine::BlendMode::Multiply, 1},
    {"TexelForPixel", Kind::Sparse, 0, 1.0f, false, engine::BlendMode::Alpha, 1},
    {"TexelForPixelFaded", Kind::Sparse, 0, 1.0f, false, engine::BlendMode::Alpha, 0.6f},
    {"NearlyTexelForPixel", Kind::Opaque, 0, 1.003f, false, engine::BlendMode::Alpha, 1},
    {"Opaque", Kind::Opaque, 0, 1.0f, false, engine::BlendMode::Alpha, 1},
    {"OpaqueFaded", Kind::Opaque, 20, 0.9f, false, engine::BlendMode::Alpha, 0.5f},
    {"FramedTexelForPixel", Kind::Framed, 0, 1.0f, false, engine::BlendMode::Alpha, 1},
    {"FramedTurnedAndScaled", Kind::Framed, 17, 0.7f, true, engine::BlendMode::Alpha, 1},
    {"FramedFaded", Kind::Framed, 0, 1.0f, false, engine::BlendMode::Alpha, 0.6f},
};

INSTANTIATE_TEST_SUITE_P(Render, TightDraw,
                         ::testing::Combine(::testing::Values(engine::RenderBackend::Software,
                                                              engine::RenderBackend::OpenGL),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param) == engine::RenderBackend::Software ? "Software"
                                                                                                      : "OpenGL") +
                                  std::get<1>(p.param).name;
                         });

TEST(TextureCoverage, FindsEmptyBlocksAndOpaquePictures) {
  auto sparse = SparsePicture();
  const auto& c = sparse->coverage();
  EXPECT_EQ(c.columns, (420 + 31) / 32);
  EXPECT_EQ(c.rows, (300 + 31) / 32);
  EXPECT_GT(c.emptyBlocks, c.columns * c.rows / 2);
  EXPECT_FALSE(c.opaque);
  // The lone texel at x = 127 marks its own block and, through its neighbour, the next one.
  EXPECT_EQ(c.blocks[static_cast<std::size_t>(150 / 32) * c.columns + 127 / 32], 1);
  EXPECT_EQ(c.blocks[static_cast<std::size_t>(150 / 32) * c.columns + 128 / 32], 1);
  EXPECT_TRUE(OpaquePicture()->coverage().opaque);
  EXPECT_EQ(c.solidBlocks, 0) << "no block of the sparse picture is opaque through";

  // A framed picture: its border's inner blocks are solid, none of its middle, and not
  // the blocks a clear hole or the fading edge touches (nor those one texel away).
  auto framed = FramedPicture();
  const auto& f = framed->coverage();
  auto solidAt = [&](int x, int y) { return f.solid[static_cast<std::size_t>(y / 32) * f.columns + x / 32] != 0; };
  EXPECT_TRUE(solidAt(40, 10));
  EXPECT_FALSE(solidAt(210, 150));  // the clear middle
  EXPECT_FALSE(solidAt(20, 150));   // the hole
  EXPECT_FALSE(solidAt(40, 63));    // the block (32..63) holds texel 63 next to the fading edge
  EXPECT_GT(f.solidBlocks, 20);

  // Changed pixels are looked at again.
  auto tex = std::make_shared<engine::Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0));
  EXPECT_EQ(tex->coverage().emptyBlocks, 4);
  tex->mutablePixels()[3] = 255;
  tex->MarkPixelsChanged();
  EXPECT_EQ(tex->coverage().emptyBlocks, 3);
}

}  // namespace
