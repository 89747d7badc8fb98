// The level menu drawn: open and locked buttons of a style laid out in the menu's grid,
// with the shipped base pictures on their faces (BLOTBALL_GUI_SNAPSHOT_DIR keeps a PNG).
#include <cstdlib>
#include <fstream>

#include "LevelsTestSupport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "gui/UiSnapshot.h"

using namespace levels_test;

namespace {

class LevelsSnapshotTest : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    renderer = gui_test::MakeSnapshotRenderer(world());
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    renderer.reset();
    LevelsTest::TearDown();
  }
  engine::Image Draw(const std::string& name) {
    engine::Image img = gui_test::DrawUiSnapshot(world(), *renderer, engine::Color(0.0f, 0.0f, 0.0f, 1), name);
    EXPECT_FALSE(img.empty());
    return img;
  }
  // Share of pixels in a box (fractions of the picture, top-left origin) that are not black.
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    return gui_test::CoveredShare(img, x0, y0, x1, y1, {0, 0, 0});
  }

  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(LevelsSnapshotTest, ButtonsFillTheGridRowByRow) {
  for (const char* style : {"wood", "steam", "neon"}) {
    std::vector<std::string> s = FirstOpen();
    s[1] = "open";
    SetLevels(style, s, {3, 1});
    ObjectLoader* loader = ObjectLoader::Q();
    for (int i = 0; i < 21; ++i) {
      const std::string level = ObjectLoader::LevelNameOfEntry(i);
      loader->spritesLevelProgress[ObjectLoader::Key(style, level)] =
          engine::Resources::Get().LoadOptional<engine::Sprite>(ObjectLoader::PathBaseProgress(style, level));
    }
    MenuLevels* menu = BuildMenu(style);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->listButtonSelectLevels.size(), 21u);
    Run(0.3);
    const engine::Image img = Draw(std::string("levels_") + style);
    // 4 columns, 6 rows under the title: the first row is full, the last holds one button.
    EXPECT_GT(Covered(img, 0.05, 0.1, 0.95, 0.2), 0.5) << style << ": the first row";
    EXPECT_GT(Covered(img, 0.07, 0.74, 0.23, 0.82), 0.3) << style << ": the boss in the last row";
    EXPECT_LT(Covered(img, 0.3, 0.74, 0.95, 0.82), 0.05) << style << ": nothing beside the boss";
    EXPECT_LT(Covered(img, 0.0, 0.86, 1.0, 1.0), 0.05) << style << ": nothing below the grid";
    menu->node()->Destroy();
    Frame();
  }
}

}  // namespace
