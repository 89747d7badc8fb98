// The menu scene drawn: the style cards, then a style's level grid with its top bar,
// and a dialog over the dimmed level menu, all inside a portrait screen.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "gui/UiSnapshot.h"

namespace {

class MenuRenderTest : public gui_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    renderer = gui_test::MakeSnapshotRenderer(world());
  }
  void TearDown() override {
    renderer.reset();
    MenuSceneTest::TearDown();
  }
  engine::Image Draw(const std::string& name) {
    engine::Image img = gui_test::DrawUiSnapshot(world(), *renderer, engine::Color(0, 0, 0, 1), name);
    EXPECT_FALSE(img.empty());
    return img;
  }
  // Share of pixels in a box (fractions of the picture) that are not black.
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    return gui_test::CoveredShare(img, x0, y0, x1, y1, {0, 0, 0});
  }
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(MenuRenderTest, StyleCardsThenLevelGridFillTheScreen) {
  ASSERT_TRUE(renderer);
  OpenMenu();
  Frames(5);
  engine::Image styles = Draw("menu_styles");
  EXPECT_GT(Covered(styles, 0.2, 0.2, 0.8, 0.8), 0.5) << "the style cards and the background";
  Button("wood")->EventClick();
  Settle();
  Frames(40);  // the level buttons are made one a frame
  engine::Image levels = Draw("menu_levels_wood");
  EXPECT_GT(Covered(levels, 0.05, 0.15, 0.95, 0.85), 0.5) << "the level grid";
  SetCoins(100000);
  PressNamed("7");
  Frames(30);
  Draw("menu_unlock_dialog");
  EXPECT_EQ(Dialog(), windows().WINDOW_UNLOCK_LEVEL);
}

}  // namespace
