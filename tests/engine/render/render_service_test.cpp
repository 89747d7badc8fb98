// The frame: layers in order around the world, and a window on the off-screen driver.
#include "render_fixture.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/LogCapture.h"

using namespace rendertest;

namespace {

// The sprite's 10 units fill the whole view, so the green of layer -5 can only stay hidden if the
// world is drawn over it. Layer 100 must come after the world, or its blue corner would be lost.
// Layers draw in pixels, not world units.
TEST_F(RenderFixture, LayersDrawInOrderAroundTheWorld) {
  AddSprite("world", 10, kRed);
  std::vector<int> calls;
  service->AddLayer(100, [&](engine::Renderer& r) {
    calls.push_back(100);
    r.FillRect(0, 0, 10, 10, engine::Color(0, 0, 1));
  });
  service->AddLayer(-5, [&](engine::Renderer& r) {
    calls.push_back(-5);
    r.FillRect(0, 0, 100, 100, engine::Color(0, 1, 0));  // under the world: hidden
  });
  Draw();
  EXPECT_EQ(calls, (std::vector<int>{-5, 100}));
  EXPECT_COLOR(Pixel(5, 5), kBlue);
  EXPECT_COLOR(Pixel(50, 50), kRed);
}

// Layer 1 runs first and removes layer 2 before its turn, so layer 2 must be skipped within that
// very frame. The second Draw shows that layer 1 is gone too.
TEST_F(RenderFixture, LayerMayRemoveItselfAndOthersWhileDrawing) {
  int later = 0, self = 0;
  // Declared ahead of the callback, which captures them by reference: laterId gets its value after
  // the callback is added but before any frame runs it.
  engine::RenderService::LayerId laterId = 0, selfId = 0;
  selfId = service->AddLayer(1, [&](engine::Renderer&) {
    ++self;
    service->RemoveLayer(selfId);
    service->RemoveLayer(laterId);
  });
  laterId = service->AddLayer(2, [&](engine::Renderer&) { ++later; });
  Draw();
  Draw();
  EXPECT_EQ(self, 1);
  EXPECT_EQ(later, 0);
}

TEST_F(RenderFixture, WorldTickDrawsThroughTheService) {
  AddSprite("world", 10, kGreen);
  world->Tick(0.016);
  // Tick has already drawn, so the pixels are fetched directly instead of through Draw, which
  // would render another frame and hide a missing one.
  ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  EXPECT_COLOR(Pixel(50, 50), kGreen);
}

TEST(RenderServiceAlone, WithoutARendererNothingIsDrawn) {
  engine::World w;
  w.CreateScene("s");
  w.CreateWith<engine::Camera>("camera");
  w.CreateWith<engine::SpriteRenderer>("s")->sprite = SolidSprite(1, kRed);
  w.Tick(0.016);  // no renderer: no crash, no drawing
  EXPECT_EQ(w.Service<engine::RenderService>().rendererCount(), 1u);
  EXPECT_NE(engine::Camera::Main(w), nullptr);
}

TEST(RenderServiceAlone, SharedResourcesKnowSprites) {
  engine::World w;
  // Requested only for its effect: once the service exists, the shared resources must have a
  // sprite loader.
  w.Service<engine::RenderService>();
  test_support::LogCapture log(engine::LogLevel::Error);
  EXPECT_EQ(engine::Resources::Get().Load<engine::Sprite>("no/such/sprite"), nullptr);
  // Load returns null for a missing file either way, so the log is what tells a missing file from
  // a missing loader.
  EXPECT_EQ(log.CountContaining("no loader"), 0) << log.All();
}

TEST(RendererWindow, WindowOnTheOffscreenDriverUsesItsDrawableSize) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The null test comes first because a std::string cannot be built from a null pointer.
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  auto r = engine::Renderer::Create({.backend = engine::RenderBackend::Software, .width = 90, .height = 160});
  ASSERT_TRUE(r);
  ASSERT_NE(r->window(), nullptr);
  EXPECT_FALSE(r->isHeadless());
  EXPECT_EQ(r->outputWidth(), 90);
  EXPECT_EQ(r->outputHeight(), 160);
  EXPECT_EQ(r->WindowToPixels({45, 80}), engine::Vec2(45, 80));
  r->BeginFrame(engine::Color::Black());
  r->Present();
}

}  // namespace
