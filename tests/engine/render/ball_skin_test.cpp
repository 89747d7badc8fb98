// The ball view's skin: a front view of the ball laid on the sphere, seen as drawn from
// the front, mirrored from the back, out to the disc's rim.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/BallView.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;

constexpr int kSize = 128;
constexpr float kDisc = 58;  // disc radius in pixels, as in the ball pictures

// A 128 px front view: quadrants red (upper left), green (upper right), blue (lower
// left) and yellow (lower right) inside the disc, transparent outside it and in a hole
// of 17 px around the middle.
std::shared_ptr<engine::Texture> QuadrantSkin() {
  std::vector<std::uint8_t> px(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - kSize / 2, dy = y + 0.5f - kSize / 2;
      const float r = std::hypot(dx, dy);
      if (r > kDisc || r < 17) continue;
      std::uint8_t* p = &px[(y * kSize + x) * 4];
      const bool left = dx < 0, up = dy < 0;
      p[0] = (up && left) || (!up && !left) ? 255 : 0;
      p[1] = (up && !left) || (!up && !left) ? 255 : 0;
      p[2] = !up && left ? 255 : 0;
      p[3] = 255;
    }
  return std::make_shared<engine::Texture>(kSize, kSize, std::move(px), "quadrants");
}

std::shared_ptr<engine::Texture> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  return std::make_shared<engine::Texture>(kSize, kSize, std::move(px), "plain");
}

// The view's pixel at (sx, sy) in radii from the centre, y up, brought to the brightest
// channel = 1 so shading does not matter.
Color HueAt(const engine::Texture& t, float sx, float sy) {
  const int x = std::clamp(static_cast<int>((sx + 1) * 0.5f * t.width()), 0, t.width() - 1);
  const int y = std::clamp(static_cast<int>((1 - sy) * 0.5f * t.height()), 0, t.height() - 1);
  const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
  const float top = std::max({p[0], p[1], p[2], std::uint8_t{1}});
  return Color(p[0] / top, p[1] / top, p[2] / top, p[3] / 255.0f);
}

void ExpectHue(const Color& got, const Color& want, const char* what) {
  const float channels[3][2] = {{got.r, want.r}, {got.g, want.g}, {got.b, want.b}};
  for (const auto& c : channels) {
    if (c[1] > 0.5f) EXPECT_GT(c[0], 0.75f) << what << ": " << got.r << " " << got.g << " " << got.b;
    else EXPECT_LT(c[0], 0.3f) << what << ": " << got.r << " " << got.g << " " << got.b;
  }
  EXPECT_GT(got.a, 0.99f) << what;
}

struct Fixture {
  engine::World world;
  engine::BallView* ball = nullptr;
  Fixture() {
    world.CreateScene("s");
    ball = world.CreateWith<engine::BallView>("ball");
    ball->resolution = 64;
    ball->useNodeRotation = false;
    ball->lightDirection = {0, 0, 1};  // even light: the hue is the surface's own
    ball->baseColor = Color(1, 0, 1);  // magenta, seen only where the skin is clear
  }
};

}  // namespace

TEST(BallViewSkin, EachPixelTakesThePictureColourOfItsPointOnTheBall) {
  const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0), magenta(1, 0, 1);
  const engine::Quat none = engine::QuatIdentity();
  const engine::Quat turnedAround = glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0));
  const engine::Quat upsideDown = glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 0, 1));
  struct Case {
    const char* what;
    engine::Quat rotation;
    float sx, sy;
    Color want;
  };
  const Case cases[] = {
      {"front, upper left", none, -0.4f, 0.4f, red},
      {"front, upper right", none, 0.4f, 0.4f, green},
      {"front, lower left", none, -0.4f, -0.4f, blue},
      {"front, lower right", none, 0.4f, -0.4f, yellow},
      {"the rim shows the disc's edge", none, 0.93f, 0.2f, green},
      {"a clear middle shows the base colour", none, -0.2f, 0.0f, magenta},
      {"the back is the front mirrored", turnedAround, -0.4f, 0.4f, green},
      {"the back, lower right", turnedAround, 0.4f, -0.4f, blue},
      {"upside down", upsideDown, -0.4f, 0.4f, yellow},
  };
  Fixture f;
  f.ball->pattern = QuadrantSkin();
  for (const Case& c : cases) {
    f.ball->rotation = c.rotation;
    ExpectHue(HueAt(f.ball->Picture(), c.sx, c.sy), c.want, c.what);
  }
}

TEST(BallViewSkin, ANewSkinOrNoneRedrawsTheBall) {
  Fixture f;
  f.ball->pattern = Plain(255, 0, 0);
  ExpectHue(HueAt(f.ball->Picture(), -0.3f, 0.3f), Color(1, 0, 0), "first skin");
  f.ball->pattern = Plain(0, 255, 0);  // same size, freshly made
  ExpectHue(HueAt(f.ball->Picture(), -0.3f, 0.3f), Color(0, 1, 0), "second skin");
  f.ball->pattern = nullptr;  // the plain look: base colour
  ExpectHue(HueAt(f.ball->Picture(), -0.3f, 0.3f), Color(1, 0, 1), "no skin");
  f.ball->pattern = std::make_shared<engine::Texture>(0, 0, std::vector<std::uint8_t>{}, "empty");
  ExpectHue(HueAt(f.ball->Picture(), -0.3f, 0.3f), Color(1, 0, 1), "an empty picture");
}

TEST(BallViewSkin, AFinerSkinIsAveragedNotPickedFrom) {
  // One-pixel stripes, black and white: far finer than the 32 px view, which must show
  // their average grey rather than a sparkle of black and white pixels.
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      std::uint8_t* p = &px[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = (x % 2) ? 255 : 0;
      p[3] = 255;
    }
  Fixture f;
  f.ball->resolution = 32;
  f.ball->pattern = std::make_shared<engine::Texture>(kSize, kSize, std::move(px), "fine");
  const engine::Texture& t = f.ball->Picture();
  int jump = 0, least = 255;
  for (int x = 8; x < 24; ++x) {
    const int a = t.pixels()[(static_cast<std::size_t>(12) * t.width() + x) * 4];
    const int b = t.pixels()[(static_cast<std::size_t>(12) * t.width() + x + 1) * 4];
    jump = std::max(jump, std::abs(a - b));
    least = std::min(least, a);
  }
  EXPECT_LT(jump, 25);  // shading changes smoothly; picked stripes would jump by ~200
  EXPECT_GT(least, 60);
}
