// Soak of the authored tables: thousands of launches in random directions and strengths
// with random flipper presses, each run for a bounded number of physics steps. The ball
// must never leave the table's outline (the frame walls and the drain): no tunnelling
// through a flipper, a wall or a slope, whatever the speed.
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "content/ObjectLoader.h"
#include "table/TableComponents.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"

namespace level_test {
namespace {

// The closed outline of a table: the frame's wall chain, then the drain.
std::vector<engine::Vec2> Outline(const std::string& style) {
  auto doc = engine::Resources::Get().LoadJson("styles/" + style + "/sprites/frame_outline");
  std::vector<engine::Vec2> pts;
  if (!doc) return pts;
  for (const auto& p : (*doc)["walls"]) pts.emplace_back(p[0].get<float>(), p[1].get<float>());
  for (const auto& p : (*doc)["drain"]) pts.emplace_back(p[0].get<float>(), p[1].get<float>());
  return pts;
}

bool Inside(const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const engine::Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

#ifdef NDEBUG
constexpr int kLaunches = 10000;  // over all six tables
#else
constexpr int kLaunches = 600;  // unoptimised builds run a sample of the soak
#endif
constexpr int kStepsPerLaunch = 100;

struct TableCase {
  const char* style;
  const char* level;
};
const TableCase kTables[] = {{"wood", "1"}, {"wood", "2"}, {"steam", "1"},
                             {"steam", "2"}, {"neon", "1"}, {"neon", "2"}};

class TableSoak : public TableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableSoak, BallNeverLeavesTheOutline) {
  const TableCase c = GetParam();
  RegisterTableComponents();
  model().current_style(c.style);
  model().current_level(c.level);
  Level* level = ObjectLoader::Q()->GetLevel();
  ASSERT_NE(level, nullptr);
  level->Init();
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  // The picture's cells are triggers that hold nothing back. Without them the soak runs
  // several times faster, and no paint trail piles up over thousands of balls.
  if (ColorCellGroup* cells = level->colorCellGroup.Get()) cells->node()->Destroy();
  for (auto& cell : level->colorCellList)
    if (ColorCell* c = cell.Get()) c->node()->Destroy();
  Frames(1);
  const std::vector<engine::Vec2> outline = Outline(c.style);
  ASSERT_GE(outline.size(), 6u);

  std::mt19937 rng(std::hash<std::string>{}(std::string(c.style) + c.level));
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), strength(0.05f, 1.0f), u(0.0f, 1.0f);
  const int launches = kLaunches / static_cast<int>(std::size(kTables));
  int escapes = 0, reachedTop = 0;
  bool left = false, right = false;
  for (int i = 0; i < launches; ++i) {
    level->NewBall();
    const float a = angle(rng);
    level->LevelAction(Launch({std::cos(a), std::sin(a)}, strength(rng)));
    bool escaped = false;
    for (int s = 0; s < kStepsPerLaunch && !escaped; ++s) {
      if (u(rng) < 0.08f) level->LevelAction(FlipperPress(true, left = !left));
      if (u(rng) < 0.08f) level->LevelAction(FlipperPress(false, right = !right));
      Frames(1);
      const engine::Vec3 p = ball->node()->position();
      if (!Inside(outline, {p.x, p.y})) escaped = true;
      if (p.y > 6.0f) ++reachedTop;
    }
    escapes += escaped;
  }
  EXPECT_EQ(escapes, 0) << c.style << " " << c.level << ": " << escapes << " of " << launches << " launches";
  EXPECT_GT(reachedTop, 0) << "no launch ever reached the top of the table";
}

// A ball waiting at its start point must not burst the cells under it: every picture
// leaves the start point clear.
TEST_P(TableSoak, WaitingBallBurstsNoCell) {
  const TableCase c = GetParam();
  RegisterTableComponents();
  model().current_style(c.style);
  model().current_level(c.level);
  Level* level = Build(c.style, c.level);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->colorCellGroup.Get(), nullptr);
  Seconds(1.0);
  for (ColorCell* cell : level->colorCellGroup->listColorCell)
    EXPECT_FALSE(cell->IsBurstsColorCell()) << c.style << " " << c.level << ": " << cell->node()->name();
}

INSTANTIATE_TEST_SUITE_P(AuthoredTables, TableSoak, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.style) + "_" + info.param.level; });

}  // namespace
}  // namespace level_test
