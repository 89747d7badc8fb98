// A small cell template as the authoring tool writes it: the components read their
// authored fields, the group lists its cells, and painting both completes the picture.
#include <fstream>
#include <sstream>

#include "PaintTestSupport.h"
#include "table/cells/Bolt.h"
#include "table/cells/ColorCellGroup.h"
#include "table/cells/EngineColors.h"

using paint_test::Near;
using paint_test::PaintTest;

namespace {

// Reads a fixture from the tests folder, reached from the assets folder, and parses it without
// going through the resource cache. A missing file leaves the text empty, and the JSON parser then
// throws, so the test fails here and not at its null check.
std::shared_ptr<engine::Template> FixtureTemplate(const std::string& name) {
  const std::string file = std::string(BLOTBALL_ASSETS_DIR) + "/../tests/fixtures/table/" + name;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
  return engine::Template::Parse(doc, file);
}

}  // namespace

using CellTemplate = PaintTest;

TEST_F(CellTemplate, AuthoredCellsReadTheirFieldsAndPaintToCompletion) {
  auto cellsTemplate = FixtureTemplate("level_cells_small.json");
  auto blot = FixtureTemplate("blot_wide.json");
  ASSERT_TRUE(cellsTemplate && blot);
  // Filled before the cells are instantiated, with one blot for both.
  bolts = {blot};
  engine::Node* root = cellsTemplate->Instantiate(nullptr);
  auto* group = root->GetComponent<ColorCellGroup>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->listColorCell.size(), 2u);
  ColorCell* red = group->listColorCell[0];
  ColorCell* green = group->listColorCell[1];
  EXPECT_EQ(red->node()->name(), "cell_red_0");
  EXPECT_EQ(red->colorSet, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(green->colorSet, engine::Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(red->koef_scale_bolt, 2.0f);
  EXPECT_FLOAT_EQ(green->koef_scale_bolt, 1.0f);
  ASSERT_TRUE(red->clippingGroup);
  EXPECT_FALSE(green->clippingGroup);
  auto* mover = root->Find("mover")->GetComponent<EngineColors>();
  EXPECT_EQ(mover->colorCell.Get(), green);
  EXPECT_FLOAT_EQ(mover->speed, 0.5f);
  EXPECT_FLOAT_EQ(mover->VALUE_TIME_ROTATE, 1.0f);

  // The template has already listed both cells, so Init gets none; passing them again would list
  // them twice and the picture could not complete.
  group->Init({});
  // 2 × 0.5 ÷ 4: the red blot is a quarter of a unit wide, clipped by group 2 → 8.
  EXPECT_TRUE(Near(red->transBolts->lossyScale(), engine::Vec3(0.25f), 1e-5f));
  EXPECT_EQ(red->spriteRendererBoom->maskGroup, 8);
  EXPECT_EQ(red->nodeDetection->name(), "node_Detection");

  // Lets the cells start, which is when each claims its trigger.
  Frames(2);
  EXPECT_EQ(red->detectionCollision->colorCell.Get(), red);
  int complete = 0;
  group->eventCompleteBurstsColorCells.Subscribe([&] { ++complete; });
  group->BurstsColorCell(red);
  group->BurstsColorCell(green);
  EXPECT_EQ(complete, 1);
  // The views are looked up by path, which shows that the cell switched the authored nodes
  // themselves.
  EXPECT_FALSE(root->Find("cell_green_0/view_normal")->activeSelf());
  EXPECT_TRUE(root->Find("cell_green_0/view_action")->activeSelf());
}
