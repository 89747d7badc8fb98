// Large textured triangles on the software renderer: a full-screen picture, mirrored,
// turned, rotated past the target or reaching far beyond it must show the texture where
// the triangles put it (no stripes, no reads outside the texture).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareGeometry.h"

namespace {

// The same in each texel and different from the black the frame is cleared to, so a pixel the
// triangles missed shows up in blue even where red and green should be near 0.
constexpr int kBlue = 50;

// Red grows with x, green with y, so a texel's colour tells where it was read.
std::unique_ptr<engine::Texture> Gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      // The scale keeps the value within a byte for any width: at w = 1080, x = 540 gives 128 and
      // the last column, 1079, gives 255. The test repeats this same integer formula for the
      // expected colour.
      p[0] = static_cast<std::uint8_t>(x * 256 / w);
      p[1] = static_cast<std::uint8_t>(y * 256 / h);
      p[2] = kBlue;
      p[3] = 255;
    }
  return std::make_unique<engine::Texture>(w, h, std::move(px), "gradient");
}

// Position is in target pixels and the texture coordinate runs 0 to 1 over the texture. The white
// default leaves the texture's colours as they are.
SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
  return SDL_Vertex{{x, y}, c, {u, v}};
}

// Corners of a quad: centre, half sizes, turned by an angle (degrees), uv 0..1 from the
// top-left corner clockwise.
std::vector<SDL_Vertex> TurnedQuad(float cx, float cy, float hw, float hh, float degrees) {
  // With y pointing down, a positive angle turns the quad clockwise on screen: at 90 degrees the
  // offset (1, 0) becomes (0, 1), which is below the centre.
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  auto at = [&](float x, float y, float u, float v) { return V(cx + x * c - y * s, cy + x * s + y * c, u, v); };
  return {at(-hw, -hh, 0, 0), at(hw, -hh, 1, 0), at(hw, hh, 1, 1), at(-hw, hh, 0, 1)};
}

// One picture drawn once: a texture size, a target size, and triangles given as index triples into
// the vertices. ExpectedUv reads the same lists the renderer is given, so the expected picture
// needs no separate description.
struct Case {
  std::string name;
  int texW, texH;
  int targetW, targetH;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line a to b
// the point lies. It works in doubles because some corners lie tens of thousands of pixels away,
// where float products would lose the small differences that matter.
double Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint p) {
  return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

// The texture coordinate the triangles give a pixel centre, when it lies inside one of
// them at least 1.5 pixels from its edges (edge pixels may go either way).
bool ExpectedUv(const Case& c, SDL_FPoint p, SDL_FPoint& uv) {
  for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
    const SDL_Vertex* t[3] = {&c.vertices[c.indices[i]], &c.vertices[c.indices[i + 1]], &c.vertices[c.indices[i + 2]]};
    const double area = Cross(t[0]->position, t[1]->position, t[2]->position);
    // A triangle without area covers nothing and would divide by zero below. Skipping it also
    // rules out an edge of length zero.
    if (area == 0) continue;
    double w[3];
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint a = t[(k + 1) % 3]->position, b = t[(k + 2) % 3]->position;
      const double e = Cross(a, b, p);
      // The weight of corner k is the area over the opposite edge divided by the whole area. Both
      // change sign with the winding, so the weights are positive inside for either order of
      // corners. For (0,0), (540,0), (540,960) and the point (500,100), corner 0 gets 38400 /
      // 518400, about 0.074.
      w[k] = e / area;
      const double edge = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
      // Twice the area divided by the edge length is the distance to that edge in pixels: in the
      // example above 38400 / 960 = 40, just as x = 500 is 40 short of x = 540.
      inside = inside && w[k] > 0 && std::abs(e) / edge >= 1.5;
    }
    if (!inside) continue;
    // Weights the three corner coordinates. The first triangle that holds the point decides, which
    // is enough because the two triangles of each case meet only along their diagonal.
    uv.x = static_cast<float>(w[0] * t[0]->tex_coord.x + w[1] * t[1]->tex_coord.x + w[2] * t[2]->tex_coord.x);
    uv.y = static_cast<float>(w[0] * t[0]->tex_coord.y + w[1] * t[1]->tex_coord.y + w[2] * t[2]->tex_coord.y);
    return true;
  }
  return false;
}

std::vector<Case> Cases() {
  const float w = 540, h = 960;
  std::vector<Case> cases;
  cases.push_back({"full target, corners clockwise from top-left",
                   1080,
                   1920,
                   540,
                   960,
                   {V(0, 0, 0, 0), V(w, 0, 1, 0), V(w, h, 1, 1), V(0, h, 0, 1)},
                   {0, 1, 2, 0, 2, 3}});
  cases.push_back({"full target, corners from bottom-left as the UI lays them",
                   1080,
                   1920,
                   540,
                   960,
                   {V(0, h, 0, 1), V(0, 0, 0, 0), V(w, 0, 1, 0), V(w, h, 1, 1)},
                   {0, 1, 2, 2, 3, 0}});
  // A shade of 254 against 255 is too small to fail the colour check, yet the corners no longer
  // share one colour, so the quad cannot be treated as a plain tinted copy and has to go through
  // as triangles.
  cases.push_back({"full target, one corner tinted a shade",
                   1080,
                   1920,
                   540,
                   960,
                   {V(0, 0, 0, 0), V(w, 0, 1, 0), V(w, h, 1, 1), V(0, h, 0, 1, {254, 255, 255, 255})},
                   {0, 1, 2, 0, 2, 3}});
  // The target's top-left corner shows the texture's bottom-right one, so both coordinates fall as
  // the position grows.
  cases.push_back({"full target, mirrored both ways",
                   1080,
                   1920,
                   540,
                   960,
                   {V(0, 0, 1, 1), V(w, 0, 0, 1), V(w, h, 0, 0), V(0, h, 1, 0)},
                   {0, 1, 2, 0, 2, 3}});
  // Here u grows down the target and v falls from left to right, so a row of the target reads a
  // column of the texture. The texture is wide and the target tall for that reason.
  cases.push_back({"full target, texture a quarter turn round",
                   1920,
                   1080,
                   540,
                   960,
                   {V(0, 0, 0, 1), V(w, 0, 0, 0), V(w, h, 1, 0), V(0, h, 1, 1)},
                   {0, 1, 2, 0, 2, 3}});
  // The coordinates run from the centre of the first texel to the centre of the last, not from
  // border to border.
  cases.push_back({"full target, texture inset by half a texel",
                   1080,
                   1920,
                   540,
                   960,
                   {V(0, 0, 0.5f / 1080, 0.5f / 1920), V(w, 0, 1 - 0.5f / 1080, 0.5f / 1920),
                    V(w, h, 1 - 0.5f / 1080, 1 - 0.5f / 1920), V(0, h, 0.5f / 1080, 1 - 0.5f / 1920)},
                   {0, 1, 2, 0, 2, 3}});
  // The target's half diagonal is about 551 pixels, less than the smaller half size of 700, so the
  // turned quad still covers every pixel of it.
  cases.push_back({"turned 30 degrees and larger than the target",
                   1080,
                   1920,
                   540,
                   960,
                   TurnedQuad(270, 480, 700, 900, 30),
                   {0, 1, 2, 0, 2, 3}});
  // The quad is 40000 pixels wide for 512 texels, so the 100 pixels of the target span only about
  // 1.3 texels around the middle. Small errors in stepping from the distant corners would
  // therefore land on the wrong part of the texture.
  cases.push_back({"turned 10 degrees and reaching far past the target",
                   512,
                   512,
                   100,
                   100,
                   TurnedQuad(50, 50, 20000, 20000, 10),
                   {0, 1, 2, 0, 2, 3}});
  cases.push_back({"straight and reaching far past the target",
                   512,
                   512,
                   100,
                   100,
                   TurnedQuad(50, 50, 20000, 20000, 0),
                   {0, 1, 2, 0, 2, 3}});
  return cases;
}

TEST(SoftwareGeometry, LargeTexturedTrianglesShowTheTextureWhereTheyLie) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto r = engine::Renderer::Create(
        {.backend = engine::RenderBackend::Software, .headless = true, .width = c.targetW, .height = c.targetH});
    ASSERT_TRUE(r);
    auto tex = Gradient(c.texW, c.texH);
    r->BeginFrame(engine::Color::Black());
    r->DrawGeometry(tex.get(), c.vertices, c.indices);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPixels(px, w, h));
    int checked = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        SDL_FPoint uv;
        // Samples are taken at pixel centres. Pixels near an edge are left out, including those
        // along the diagonal shared by the two triangles.
        if (!ExpectedUv(c, {x + 0.5f, y + 0.5f}, uv)) continue;
        ++checked;
        // Finds the texel first and then applies Gradient's formula: u = 0.5 of 1080 is texel 540,
        // which is red 128.
        const int er = static_cast<int>(std::floor(uv.x * c.texW)) * 256 / c.texW;
        const int eg = static_cast<int>(std::floor(uv.y * c.texH)) * 256 / c.texH;
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        // Four levels are about 17 texels of a 1080 wide picture, so rounding and filtering pass
        // while a stripe read from elsewhere does not.
        if (std::abs(p[0] - er) > 4 || std::abs(p[1] - eg) > 4 || std::abs(p[2] - kBlue) > 4) {
          // Counts each bad pixel but describes only the first, so a broken case gives one
          // readable message instead of thousands.
          if (!wrong++)
            first = "at (" + std::to_string(x) + "," + std::to_string(y) + ") got " + std::to_string(p[0]) + "," +
                    std::to_string(p[1]) + "," + std::to_string(p[2]) + " want " + std::to_string(er) + "," +
                    std::to_string(eg) + "," + std::to_string(kBlue);
        }
      }
    // Without this a case whose pixels were all skipped would pass with nothing compared.
    EXPECT_GT(checked, w * h / 4) << "the case must cover much of the target";
    EXPECT_EQ(wrong, 0) << "pixels off the texture, first " << first;
  }
}

TEST(SoftwareGeometry, TintOfOneCopyDoesNotLeakIntoTheNextDraw) {
  auto r = engine::Renderer::Create(
      {.backend = engine::RenderBackend::Software, .headless = true, .width = 64, .height = 32});
  ASSERT_TRUE(r);
  engine::Texture white(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
  r->BeginFrame(engine::Color::Black());
  // Only the blue of shade differs, by one, which is below the tolerance of expectAt: it steers
  // how the quad is drawn without changing what the test sees.
  const SDL_Color red{255, 0, 0, 255}, shade{255, 255, 254, 255};
  // Left: a red-tinted straight quad (drawn as a copy). Right: white triangles of the
  // same texture, one corner a shade off so they stay triangles.
  const std::vector<SDL_Vertex> v = {V(0, 0, 0, 0, red),  V(32, 0, 1, 0, red),   V(32, 32, 1, 1, red),
                                     V(0, 32, 0, 1, red), V(32, 0, 0, 0),        V(64, 0, 1, 0),
                                     V(64, 32, 1, 1),     V(32, 32, 0, 1, shade)};
  // Indices 0 to 3 are the red left half and 4 to 7 the white right half, handed over in one call
  // so that the two ways of drawing follow each other directly on one texture.
  r->DrawGeometry(&white, v, std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  // And a straight white quad over the bottom right after it.
  r->DrawGeometry(&white, std::vector<SDL_Vertex>{V(48, 16, 0, 0), V(64, 16, 1, 0), V(64, 32, 1, 1), V(48, 32, 0, 1)},
                  std::vector<int>{0, 1, 2, 0, 2, 3});
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  auto expectAt = [&](int x, int y, std::array<int, 3> want) {
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], want[k], 2) << "channel " << k << " at " << x << "," << y;
  };
  expectAt(10, 10, {255, 0, 0});
  // This point is in the right half but outside the last quad, so it checks the triangles; (56,
  // 24) lies in the last quad and checks the copy after them. A red tint left on the texture would
  // turn green and blue to 0 at either.
  expectAt(40, 8, {255, 255, 255});
  expectAt(56, 24, {255, 255, 255});
}

TEST(SoftwareGeometry, NonFiniteTrianglesAreDroppedAndTheRestDraws) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  auto r = engine::Renderer::Create(
      {.backend = engine::RenderBackend::Software, .headless = true, .width = 32, .height = 32});
  ASSERT_TRUE(r);
  auto tex = Gradient(256, 256);
  r->BeginFrame(engine::Color::Black());
  // Vertex 0 has a bad position, while 3 and 5 have bad texture coordinates only. Vertices 6 to 9
  // form a sound quad over the whole target.
  const std::vector<SDL_Vertex> v = {V(nan, 0, 0, 0), V(32, 0, 1, 0),   V(32, 32, 1, 1), V(0, 0, 0, inf),
                                     V(32, 0, 1, 0),  V(0, 32, nan, 1), V(0, 0, 0, 0),   V(32, 0, 1, 0),
                                     V(32, 32, 1, 1), V(0, 32, 0, 1)};
  // The two bad triangles come first in the same call, so dropping them must not end the loop or
  // throw away the sound ones behind them.
  r->DrawGeometry(tex.get(), v, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 6, 8, 9});
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  const std::uint8_t* p = &px[(static_cast<std::size_t>(16) * w + 16) * 4];
  // The centre of pixel 16 is 16.5 / 32 of the way across, which is texel 132 of 256. The
  // tolerance of 6 around 128 takes that in.
  EXPECT_NEAR(p[0], 128, 6);
  EXPECT_NEAR(p[1], 128, 6);
  EXPECT_EQ(p[2], kBlue);
}

// What SDL's rasteriser is trusted with: a full-screen triangle of a screen-sized
// picture is not; the same triangle plain, or of a small texture, is.
TEST(SoftwareGeometry, FitsRasterizerTellsLargeTexturedTriangles) {
  // A texture size of 0 by 0 stands for no texture. The last field is the expected answer for a
  // right triangle with legs of size and size * 16 / 9.
  struct Row {
    const char* name;
    float size;
    int tw, th;
    bool tinted;
    bool fits;
  } rows[] = {
      {"half-screen triangle of a screen-sized picture", 540, 1080, 1920, false, false},
      {"half-screen triangle, plain colour", 540, 0, 0, false, true},
      {"half-screen triangle, plain colour shaded between corners", 540, 0, 0, true, true},
      {"full-screen triangle, plain colour shaded between corners", 1080, 0, 0, true, false},
      {"half-screen triangle of a small texture", 540, 64, 64, false, true},
      {"small triangle of a screen-sized picture", 100, 1080, 1920, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SDL_Color c = row.tinted ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    // A size of 540 gives legs of 540 and 960, half of a 540 by 960 screen. Only the third corner
    // takes the tint, so a tinted row has colours that vary across the triangle, and the
    // coordinates span the whole texture in each row.
    const SDL_Vertex a = V(0, 0, 0, 0), b = V(row.size, 0, 1, 0), d = V(0, row.size * 16 / 9, 0, 1, c);
    EXPECT_EQ(engine::SoftwareGeometry::FitsRasterizer(a, b, d, row.tw, row.th), row.fits);
  }
}

}  // namespace
