// The boss tables: a round with one ball and one flipper swing, so every cell of the
// picture (and every moving cell of the table) must lie where a launch from the start
// point can paint it, straight or off the table's kickers, and no launch may keep the
// ball up for ever.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "content/ObjectLoader.h"
#include "table/TableComponents.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"

namespace level_test {
namespace {

class BossTable : public TableTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The style's boss table, set up as the round starts it.
  Level* OpenBossTable(const std::string& style) {
    RegisterTableComponents();
    model().current_style(style);
    model().current_level("boss");
    Level* level = ObjectLoader::Q()->GetLevel();
    if (level) level->Init();
    return level;
  }
};

// Launches fanned over the upper half-circle at a few strengths, no flipper touched; each
// ball runs until it drops to the flippers (from there only the single swing is left).
TEST_P(BossTable, EveryCellCanBePaintedByALaunch) {
  const std::string style = GetParam();
  Level* level = OpenBossTable(style);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->colorCellGroup.Get(), nullptr);
  const std::vector<ColorCell*> cells = level->colorCellGroup->listColorCell;
  ASSERT_GE(cells.size(), 8u);
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  Frames(1);

  std::set<const ColorCell*> painted;
  constexpr int kDirections = 25;
  for (float koef : {1.0f, 0.7f, 0.45f}) {
    for (int i = 0; i < kDirections && painted.size() < cells.size(); ++i) {
      const float a = 3.14159265f * (0.04f + 0.92f * static_cast<float>(i) / (kDirections - 1));
      level->NewBall();
      Frames(1);
      level->LevelAction(Launch({-std::cos(a), -std::sin(a)}, koef));  // the ball goes opposite the pull
      for (int s = 0; s < 500; ++s) {
        Frames(1);
        for (const ColorCell* c : cells)
          if (c->IsBurstsColorCell()) painted.insert(c);
        if (ball->node()->position().y < -5.9f) break;
      }
    }
  }
  std::string missing;
  for (const ColorCell* c : cells)
    if (!painted.count(c)) missing += " " + c->node()->name();
  EXPECT_TRUE(missing.empty()) << style << " boss: no launch reaches" << missing;
}

// The keyboard launches straight up. With no timer and no second ball, a ball caught
// for ever between the top and a kicker below would leave the round without an end: at
// every strength the straight launch must come back down to the flippers.
TEST_P(BossTable, StraightLaunchComesBackToTheFlippers) {
  const std::string style = GetParam();
  Level* level = OpenBossTable(style);
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  bool over = false;
  const engine::SubscriptionId watch = level->eventGameOver.Subscribe([&over](bool) { over = true; });
  Frames(1);
  for (float koef : {0.3f, 0.5f, 0.75f, 1.0f}) {
    over = false;
    level->NewBall();
    Frames(1);
    level->LevelAction(Launch({0, -1}, koef));
    int s = 0;
    for (; s < 3000 && !over && ball->node()->position().y > -5.9f; ++s) Frames(1);
    EXPECT_LT(s, 3000) << style << " boss: a straight launch at strength " << koef << " is still up after a minute";
  }
  level->eventGameOver.Unsubscribe(watch);
}

INSTANTIATE_TEST_SUITE_P(Styles, BossTable, ::testing::Values("wood", "steam", "neon"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace level_test
