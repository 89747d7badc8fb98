// A table in play drawn by changed parts only (what the game's window does) looks, frame
// after frame, exactly like the same frame drawn whole: the ball, the flippers, the
// growing paint, the baked layers and the score all end up right. Needs the OpenGL
// renderer on the off-screen driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/PaintLayers.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "../table/LevelTestSupport.h"

namespace {

struct RedrawCase {
  const char* style;
  const char* level;
};

class TableRedraw : public level_test::TableTest, public ::testing::WithParamInterface<RedrawCase> {};

std::vector<std::uint8_t> Output(engine::Renderer& r) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!r.ReadPixels(px, w, h)) px.clear();
  return px;
}

TEST_P(TableRedraw, ChangedPartsLookLikeTheWholeFrame) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  auto renderer = engine::Renderer::Create(
      {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = 540, .height = 960});
  if (!renderer) GTEST_SKIP() << "no OpenGL here";
  renderer->redrawChangedOnly = true;
  BakePaintLayers(world());
  ASSERT_NE(Build(GetParam().style, GetParam().level, 11), nullptr);
  auto& render = world().Service<engine::RenderService>();
  render.SetRenderer(renderer.get());
  double redrawn = 0;
  int shown = 0;
  for (int frame = 1; frame <= 240; ++frame) {
    world().Tick(1.0 / 60);
    redrawn += renderer->lastRedrawnShare();
    ++shown;
    if (frame % 40 != 0) continue;
    // The same state drawn again by changes (the end of the frame may have changed it),
    // then whole.
    render.DrawFrame();
    const auto changed = Output(*renderer);
    renderer->ForcePresent();
    render.DrawFrame();
    const auto whole = Output(*renderer);
    ASSERT_EQ(changed.size(), whole.size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
      if (changed[i] != whole[i] && differing++ == 0) first = i / 4;
    EXPECT_EQ(differing, 0u) << "frame " << frame << ", first at x " << first % 540 << " y " << first / 540;
  }
  // Something was left out, or the test would show nothing.
  EXPECT_LT(redrawn / shown, 0.8);
  render.SetRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Render, TableRedraw,
                         ::testing::Values(RedrawCase{"wood", "1"}, RedrawCase{"steam", "5"},
                                           RedrawCase{"neon", "boss"}),
                         [](const auto& p) { return std::string(p.param.style) + "_" + p.param.level; });

}  // namespace
