/*
 * Gives render tests a complete small scene without a window: a software renderer, a world with
 * one camera on a black background, and the service that joins them. A test adds sprites, calls
 * Draw to render and copy the output into pixels, then reads colours with Pixel or At. Those two
 * use the last copy, so Draw must run again after a change to the scene. EXPECT_COLOR compares
 * with a tolerance and prints both colours on failure.
 */
#pragma once
// A world drawn by the software renderer into a small off-screen target, with helpers
// to make solid sprites and read pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

struct Rgba {
  int r, g, b, a;
};

inline std::shared_ptr<engine::Texture> SolidTexture(int w, int h, Rgba c) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(c.r);
    px[i + 1] = static_cast<std::uint8_t>(c.g);
    px[i + 2] = static_cast<std::uint8_t>(c.b);
    px[i + 3] = static_cast<std::uint8_t>(c.a);
  }
  return std::make_shared<engine::Texture>(w, h, std::move(px));
}

// A square sprite of side `units` world units (10 pixels per unit).
inline std::shared_ptr<engine::Sprite> SolidSprite(float units, Rgba c) {
  // The side is cut down to whole pixels: 2 units give 20, 0.25 gives 2. Anything below 0.1 would
  // give an empty texture.
  const int px = static_cast<int>(units * 10);
  return engine::Sprite::Whole(SolidTexture(px, px, c), 10);
}

class RenderFixture : public ::testing::Test {
 protected:
  // 100 × 100 pixels showing the world from -5 to 5 on both axes: 10 pixels per unit.
  void SetUp() override { Make(100, 100); }

  void Make(int w, int h) {
    renderer = engine::Renderer::Create(
        {.backend = engine::RenderBackend::Software, .headless = true, .width = w, .height = h});
    ASSERT_TRUE(renderer);
    world = std::make_unique<engine::World>();
    world->CreateScene("test");
    service = &world->Service<engine::RenderService>();
    // The service is handed a plain pointer while the fixture keeps ownership, so the renderer has
    // to outlive the world.
    service->SetRenderer(renderer.get());
    camera = world->CreateWith<engine::Camera>("camera");
    camera->node()->SetTag("MainCamera");
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::Black();
  }

  void TearDown() override {
    world.reset();  // components first: they may hold textures of the renderer
    renderer.reset();
  }

  engine::SpriteRenderer* AddSprite(const std::string& name, float units, Rgba c, engine::Vec2 at = {0, 0},
                                    int order = 0, engine::Node* parent = nullptr) {
    auto* s = world->CreateWith<engine::SpriteRenderer>(name, parent);
    s->sprite = SolidSprite(units, c);
    s->sortingOrder = order;
    s->node()->SetPosition({at.x, at.y, 0});
    return s;
  }

  // Draws one frame and keeps its pixels.
  void Draw() {
    service->DrawFrame();
    // This also sets width and height, which Pixel and At depend on. A failed assertion here
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  }

  // Rows are stored one after another at four bytes per pixel, so (50, 50) in a 100-wide picture
  // starts at byte 20200. The coordinates must lie inside the picture last read.
  Rgba Pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // The pixel at a world point.
  Rgba At(float wx, float wy) const {
    // In the default view x -2 falls on column 30, since (-2 + 5) * 10 is 30. Stay inside the
    // edges: x 5 would give column 100, one past the last.
    const engine::Vec2 p = camera->WorldToScreen({wx, wy, 0}, width, height);
    return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  engine::RenderService* service = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

// Alpha is ignored. The tolerance is inclusive and per channel, so a difference of 8 passes and 9
// fails.
inline bool Near(Rgba a, Rgba b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string Str(Rgba c) {
  std::string s = "(";
  for (int v : {c.r, c.g, c.b, c.a}) s += std::to_string(v) + ",";
  // Replaces the comma left after the last channel.
  s.back() = ')';
  return s;
}

// On failure the arguments are evaluated a second time for the message, so they should have no
// side effects.
#define EXPECT_COLOR(actual, expected)              \
  EXPECT_TRUE(::rendertest::Near(actual, expected)) \
      << "got " << ::rendertest::Str(actual) << " want " << ::rendertest::Str(expected)

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

}  // namespace rendertest
