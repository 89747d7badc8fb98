// The menu drawn by changed parts only (what the game's window does) looks exactly like
// the same frame drawn whole while it changes: the style cards scrolling to a style's
// level grid, the level buttons appearing one a frame, and a dialog fading in over the
// dimmed menu. Needs the OpenGL renderer on the off-screen driver.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kW = 540, kH = 960;

class MenuRedrawTest : public gui_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    if (HasFatalFailure()) return;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
    renderer = engine::Renderer::Create(
        {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = kW, .height = kH});
    if (!renderer) GTEST_SKIP() << "no OpenGL here";
    renderer->redrawChangedOnly = true;
    engine::Screen::Of(world()).SetSize(kW, kH);
    world().Service<engine::RenderService>().SetRenderer(renderer.get());
  }
  void TearDown() override {
    if (world_) world().Service<engine::RenderService>().SetRenderer(nullptr);
    renderer.reset();
    MenuSceneTest::TearDown();
  }
  std::vector<std::uint8_t> Output() {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!renderer->ReadPixels(px, w, h)) px.clear();
    return px;
  }
  // n frames; after each, what is on the output is what drawing it whole gives.
  void FramesMatchingWhole(int n, const std::string& what) {
    auto& render = world().Service<engine::RenderService>();
    for (int i = 0; i < n; ++i) {
      Frames(1);
      partial += renderer->lastRedrawnShare() < 1;
      // The same state drawn again by changes (the end of the frame may have changed
      // it), then whole.
      render.DrawFrame();
      const auto changed = Output();
      renderer->ForcePresent();
      render.DrawFrame();
      const auto whole = Output();
      ASSERT_EQ(changed.size(), whole.size());
      std::size_t differing = 0, first = 0;
      for (std::size_t k = 0; k < whole.size(); ++k)
        if (changed[k] != whole[k] && differing++ == 0) first = k / 4;
      ASSERT_EQ(differing, 0u) << what << ", frame " << i << ", first at x " << first % kW << " y " << first / kW;
    }
  }
  std::unique_ptr<engine::Renderer> renderer;
  int partial = 0;
};

TEST_F(MenuRedrawTest, ScrollLevelGridAndDialogLookLikeTheWholeFrame) {
  OpenMenu();
  FramesMatchingWhole(5, "the style cards");
  Button("wood")->EventClick();
  FramesMatchingWhole(50, "to the level grid");
  SetCoins(100000);
  PressNamed("7");
  FramesMatchingWhole(30, "the dialog opening");
  EXPECT_EQ(Dialog(), windows().WINDOW_UNLOCK_LEVEL);
  EXPECT_GT(partial, 0) << "some frames changed only in part";
}

}  // namespace
