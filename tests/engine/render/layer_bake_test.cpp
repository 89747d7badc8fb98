// Settled paint baked into a layer picture looks the same as the paint drawn stroke by
// stroke, stays right when strokes are added, change or go, and is redrawn when the view
// moves; a table's static layers over an opaque background, baked into one opaque
// picture, look the same as drawn one by one. Needs the OpenGL renderer (the software
// one never bakes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ParamName.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kW = 180, kH = 320;

struct Scene {
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  engine::RenderService* service = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<engine::LineRenderer*> strokes;

  explicit Scene(bool bake) {
    renderer = engine::Renderer::Create(
        {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = kW, .height = kH});
    if (!renderer) return;
    world = std::make_unique<engine::World>();
    world->CreateScene("paint");
    service = &world->Service<engine::RenderService>();
    service->SetRenderer(renderer.get());
    if (bake) service->bakedOrderRanges = {{1000, 4999}};
    camera = world->CreateWith<engine::Camera>("camera");
    camera->node()->SetTag("MainCamera");
    camera->fitRect = engine::WorldRect{{0, 0}, {9, 16}};
    // Something under the paint and something over it, outside the range.
    auto* under = world->CreateWith<engine::SpriteRenderer>("under");
    std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    under->sprite = engine::Sprite::Whole(std::make_shared<engine::Texture>(4, 4, px), 1);
    under->color = Color(0.3f, 0.6f, 0.9f, 1);
    under->sortingOrder = 10;
    auto* over = world->CreateWith<engine::SpriteRenderer>("over");
    over->sprite = engine::Sprite::Whole(std::make_shared<engine::Texture>(4, 4, px), 2);
    over->color = Color(1, 0.9f, 0.2f, 0.8f);
    over->sortingOrder = 600000;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 40; ++i) AddStroke(rng, u, 1000 + i);
  }

  void AddStroke(std::mt19937& rng, std::uniform_real_distribution<float>& u, int order) {
    auto* l = world->CreateWith<engine::LineRenderer>("stroke");
    std::vector<Vec3> pts;
    engine::Vec2 p{3.5f * u(rng), 7 * u(rng)};
    float heading = 3.14159f * u(rng);
    for (int k = 0; k < 30; ++k) {
      heading += 0.3f * u(rng);
      p += engine::Vec2{std::cos(heading), std::sin(heading)} * 0.2f;
      pts.push_back({p.x, p.y, 0});
    }
    l->SetPositions(pts);
    l->SetWidth(0.3f, 0.15f);
    l->SetColors(Color(0.5f + 0.5f * u(rng), 0.5f + 0.5f * u(rng), 0.5f, 0.9f),
                 Color(0.9f, 0.2f, 0.5f + 0.5f * u(rng), 0.45f));
    l->numCapVertices = 3;
    l->sortingOrder = order;
    strokes.push_back(l);
  }

  std::vector<std::uint8_t> Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    return px;
  }
};

// Pixels whose channels differ by more than a few steps of rounding.
int PixelsOff(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int* worst) {
  int off = 0;
  *worst = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
    *worst = std::max(*worst, d);
    if (d > 3) ++off;
  }
  return off;
}

struct BakeCase {
  std::string name;
  std::function<void(Scene&)> change;  // after the paint has settled; empty: none
};

class LayerBake : public ::testing::TestWithParam<BakeCase> {};

TEST_P(LayerBake, LooksLikeThePaintDrawnStrokeByStroke) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  // One world at a time: new nodes go to the newest world.
  const int settle = engine::RenderService::kSettleFrames + 2;
  auto run = [&](bool bake, int* baked) {
    Scene s(bake);
    if (!s.renderer) return std::vector<std::uint8_t>{};
    s.Frames(settle);
    *baked = s.service->lastBakedCount();
    if (GetParam().change) GetParam().change(s);
    return s.Frames(2 * settle);
  };
  int bakedCount = 0, liveBaked = 0;
  const auto a = run(true, &bakedCount);
  const auto b = run(false, &liveBaked);
  if (a.empty() || b.empty()) GTEST_SKIP() << "no OpenGL here";
  EXPECT_GT(bakedCount, 30) << "settled strokes are drawn from the layer picture";
  EXPECT_EQ(liveBaked, 0);
  int worst = 0;
  const int off = PixelsOff(a, b, &worst);

  EXPECT_LE(off, kW * kH / 500) << "worst channel difference " << worst;
  EXPECT_LE(worst, 40);
}

std::mt19937 g_rng(11);
std::uniform_real_distribution<float> g_u(-1, 1);

INSTANTIATE_TEST_SUITE_P(
    Render, LayerBake,
    ::testing::Values(BakeCase{"Settled", {}},
                      BakeCase{"NewStrokesOnTop",
                               [](Scene& s) {
                                 std::mt19937 rng(5);
                                 for (int i = 0; i < 5; ++i) s.AddStroke(rng, g_u, 2000 + i);
                               }},
                      BakeCase{"OldStrokeChanges",
                               [](Scene& s) { s.strokes[3]->SetColors(Color(0, 1, 0, 1), Color(0, 1, 0, 1)); }},
                      BakeCase{"StrokeGoes", [](Scene& s) { s.strokes[7]->node()->SetActive(false); }},
                      BakeCase{"StrokeGrows",
                               [](Scene& s) {
                                 s.strokes.back()->AddPosition({0, 0, 0});
                               }},
                      BakeCase{"ViewMoves",
                               [](Scene& s) {
                                 s.camera->node()->SetPosition({0.7f, -0.4f, -10});
                               }}),
    test_support::ParamName());

TEST(LayerBakeLife, RendererGoneBeforeTheWorldOrSwappedForAnother) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  Scene s(true);
  if (!s.renderer) GTEST_SKIP() << "no OpenGL here";
  s.Frames(engine::RenderService::kSettleFrames + 2);
  ASSERT_GT(s.service->lastBakedCount(), 0);
  // Another renderer: the picture is made again for it.
  auto other =
      engine::Renderer::Create({.backend = engine::RenderBackend::OpenGL, .headless = true, .width = kW, .height = kH});
  ASSERT_TRUE(other);
  s.service->SetRenderer(other.get());
  s.renderer.reset();
  for (int i = 0; i < engine::RenderService::kSettleFrames + 2; ++i) s.world->Tick(1.0 / 60);
  EXPECT_GT(s.service->lastBakedCount(), 0);
  // The renderer goes first; the world then lets its picture go without touching it.
  other.reset();
  s.world.reset();
}

// A table's static layers: an opaque background filling the view, a half-clear glow
// over it, a pulsing start point, a clock hand and a few cells' pictures, all under the
// paint; over everything a frame whose border is opaque.
struct StaticScene {
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  engine::RenderService* service = nullptr;
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* hand = nullptr;
  engine::SpriteRenderer* pulse = nullptr;
  int frame = 0;
  std::vector<engine::SpriteRenderer*> cells;

  static std::shared_ptr<engine::Texture> Picture(int w, int h, bool opaque, int seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 255 / w);
        p[1] = static_cast<std::uint8_t>(y * 255 / h);
        p[2] = static_cast<std::uint8_t>((x + y + seed * 37) * 7);
        p[3] = opaque ? 255 : static_cast<std::uint8_t>((x * 5 + y * 3 + seed) % 3 == 0 ? 0 : 90 + (x * y) % 160);
      }
    return std::make_shared<engine::Texture>(w, h, std::move(px));
  }

  // A frame of kW × kH texels: opaque top and bottom bands (rows to 65, from 256), clear
  // between them, with half-clear rows at their inner edges. Placed 6 pixels low, its top
  // band leaves the view's first rows uncovered, just short of whole tiles of 64 pixels.
  static std::shared_ptr<engine::Texture> FramePicture() {
    auto tex = Picture(kW, kH, true, 12);
    auto px = tex->pixels();
    for (int y = 66; y < kH - 64; ++y)
      for (int x = 0; x < kW; ++x)
        px[(static_cast<std::size_t>(y) * kW + x) * 4 + 3] = y < 80 || y >= kH - 84 ? 128 : 0;
    return std::make_shared<engine::Texture>(kW, kH, std::move(px));
  }

  StaticScene(bool bake, float backgroundWidth, Vec3 pulseAt) {
    renderer = engine::Renderer::Create(
        {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = kW, .height = kH});
    if (!renderer) return;
    world = std::make_unique<engine::World>();
    world->CreateScene("table");
    service = &world->Service<engine::RenderService>();
    service->SetRenderer(renderer.get());
    service->fallbackBackground = Color(0.8f, 0.1f, 0.6f, 1);
    if (bake) service->bakedOrderRanges = {{0, 999}, {1000, 4999}};
    camera = world->CreateWith<engine::Camera>("camera");
    camera->node()->SetTag("MainCamera");
    camera->backgroundColor = Color(0.8f, 0.1f, 0.6f, 1);
    camera->fitRect = engine::WorldRect{{0, 0}, {9, 16}};
    auto add = [&](const char* name, std::shared_ptr<engine::Texture> tex, float ppu, int order, Vec3 at) {
      auto* s = world->CreateWith<engine::SpriteRenderer>(name);
      s->sprite = engine::Sprite::Whole(std::move(tex), ppu);
      s->sortingOrder = order;
      s->node()->SetPosition(at);
      return s;
    };
    // 60 texels across backgroundWidth world units (the view is 9 wide).
    add("background", Picture(60, 107, true, 1), 60 / backgroundWidth, 0, {0, 0, 0});
    add("glow", Picture(45, 80, false, 2), 5, 2, {0, 0, 0});
    pulse = add("start_point", Picture(10, 10, false, 13), 10, 4, pulseAt);
    hand = add("hand", Picture(8, 40, false, 3), 10, 6, {1, 2, 0});
    for (int i = 0; i < 6; ++i)
      cells.push_back(add("cell", Picture(20, 16, false, 4 + i), 10, 10, {-3.0f + 1.2f * i, -3.0f + 0.5f * i, 0}));
    auto* over = add("over", Picture(30, 30, false, 11), 10, 600000, {0.5f, -1, 0});
    over->color = Color(1, 1, 1, 0.7f);
    add("frame", FramePicture(), kW / 9.0f, 700000, {0, -6 * 9.0f / kW, 0});
  }

  std::vector<std::uint8_t> Frames(int n, float handTurn = 0) {
    for (int i = 0; i < n; ++i) {
      if (handTurn != 0) hand->node()->SetLocalEulerAngles({0, 0, handTurn * static_cast<float>(i)});
      pulse->color.a = 0.55f + 0.4f * std::sin(0.7f * static_cast<float>(frame++));
      world->Tick(1.0 / 60);
    }
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    return px;
  }
};

struct StaticCase {
  std::string name;
  float backgroundWidth;                     // world units; the view is 9 wide
  std::function<void(StaticScene&)> change;  // after the layers have settled; empty: none
  float handTurn;                            // degrees per frame after the change
  Vec3 pulseAt = {3, 3, 0};                  // the start point, clear of the cells
  int minBaked = 9;                          // renderers drawn from the picture at least
};

class StaticLayerBake : public ::testing::TestWithParam<StaticCase> {};

TEST_P(StaticLayerBake, LooksLikeTheLayersDrawnOneByOne) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  const int settle = engine::RenderService::kSettleFrames + 2;
  auto run = [&](bool bake, int* baked, int frames) {
    StaticScene s(bake, GetParam().backgroundWidth, GetParam().pulseAt);
    if (!s.renderer) return std::vector<std::uint8_t>{};
    s.Frames(settle);
    *baked = s.service->lastBakedCount();
    if (GetParam().change) GetParam().change(s);
    return s.Frames(frames, GetParam().handTurn);
  };
  // Compared right after the change (parts drawn live over the picture) and once all
  // has settled again.
  for (const int frames : {3, 2 * settle}) {
    SCOPED_TRACE(frames);
    int baked = 0, liveBaked = 0;
    const auto a = run(true, &baked, frames);
    const auto b = run(false, &liveBaked, frames);
    if (a.empty() || b.empty()) GTEST_SKIP() << "no OpenGL here";
    EXPECT_GE(baked, GetParam().minBaked) << "the settled layers are drawn from the picture";
    int worst = 0;
    const int off = PixelsOff(a, b, &worst);
    EXPECT_LE(off, kW * kH / 1000) << "worst channel difference " << worst;
    EXPECT_LE(worst, 24);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, StaticLayerBake,
    ::testing::Values(StaticCase{"Settled", 9, {}, 0}, StaticCase{"HandTurns", 9, {}, 3},
                      StaticCase{"CellFades", 9, [](StaticScene& s) { s.cells[2]->color = Color(1, 1, 1, 0.3f); }, 0},
                      StaticCase{"CellGoes", 9, [](StaticScene& s) { s.cells[4]->node()->SetActive(false); }, 0},
                      // The background does not fill the view: the picture is not opaque, and the
                      // clear colour shows beside it.
                      StaticCase{"BackgroundNarrowerThanTheView", 6, {}, 0},
                      // The start point pulses on top of a cell: the picture stops at it.
                      StaticCase{"PulseOverACell", 9, {}, 0, {-3, -3, 0}, 3},
                      StaticCase{"PulseUnderTheFrame", 9, {}, 0, {0, 7, 0}},
                      StaticCase{"ViewMovesOffTheBackground", 9,
                                 [](StaticScene& s) {
                                   s.camera->node()->SetPosition({2.5f, 0, -10});
                                 },
                                 0}),
    test_support::ParamName());

}  // namespace
