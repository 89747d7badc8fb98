// Every table stands on its own shape: its main flippers hinge where its template says,
// its slopes stand at its places, and its wall chain runs from the left hinge round to
// the right one, so a table with a wider gap or other slopes plays as it is drawn.
#include "LevelTestSupport.h"
#include "content/ObjectLoader.h"
#include "content/TableList.h"
#include "engine/physics/EdgeCollider2D.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloppersZone.h"

namespace level_test {
namespace {

struct Shaped {
  std::string style, level;
};
void PrintTo(const Shaped& s, std::ostream* os) { *os << s.style << " " << s.level; }

std::vector<Shaped> AllTables() {
  std::vector<Shaped> out;
  for (const table_list::Table& t : table_list::Tables(BLOTBALL_ASSETS_DIR)) out.push_back({t.style, t.level});
  return out;
}

class TableShape : public TableTest, public ::testing::WithParamInterface<Shaped> {};

TEST_P(TableShape, FlippersAndSlopesStandWhereTheTableSays) {
  const Shaped s = GetParam();
  Level* level = Build(s.style, s.level);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->flipperHinges.size(), 2u) << "every table carries its hinges";
  ASSERT_EQ(level->slopePositions.size(), 2u) << "every table carries its slopes";
  Seconds(0.5);
  FlipperZone* zone = level->flipperZone.Get();
  SloppersZone* slopes = level->sloppersZone.Get();
  ASSERT_TRUE(zone && slopes);
  const auto at = [](engine::Node* n) { return engine::Vec2(n->position().x, n->position().y); };
  const auto near = [](engine::Vec2 a, engine::Vec2 b) { return glm::length(a - b) < 1e-3f; };
  EXPECT_TRUE(near(at(zone->leftFlipper->node()), level->flipperHinges[0]));
  EXPECT_TRUE(near(at(zone->rightFlipper->node()), level->flipperHinges[1]));
  EXPECT_TRUE(near(at(slopes->leftSlopper->node()), level->slopePositions[0]));
  EXPECT_TRUE(near(at(slopes->rightSlopper->node()), level->slopePositions[1]));
  // The flippers still swing about their hinges: held up, a blade's hinge has not moved.
  level->LevelAction(FlipperPress(true, true));
  level->LevelAction(FlipperPress(false, true));
  Seconds(0.3);
  EXPECT_TRUE(near(at(zone->leftFlipper->node()), level->flipperHinges[0]));
  EXPECT_LT(zone->leftFlipper->node()->eulerAngles().z, 90.0f) << "the left blade points up and in when held";
  // The wall chain starts at the left hinge and ends at the right one.
  engine::Node* walls = level->node()->Find("frame_walls");
  ASSERT_NE(walls, nullptr);
  auto* chain = walls->GetComponent<engine::EdgeCollider2D>();
  ASSERT_NE(chain, nullptr);
  const std::vector<engine::Vec2>& pts = chain->points();
  ASSERT_GE(pts.size(), 4u);
  EXPECT_TRUE(near(pts.front(), level->flipperHinges[0]));
  EXPECT_TRUE(std::any_of(pts.begin(), pts.end(), [&](engine::Vec2 p) { return near(p, level->flipperHinges[1]); }));
}

INSTANTIATE_TEST_SUITE_P(AllTables, TableShape, ::testing::ValuesIn(AllTables()),
                         [](const auto& info) { return info.param.style + "_" + info.param.level; });

}  // namespace
}  // namespace level_test
