// A new player's first launches: on the gentle tables (levels 1 to 3 of each style) the
// resting flipper tips leave less than one and a half ball widths between them, and the
// pull the tutorial hand shows keeps the ball in play for a while whatever its strength,
// nobody touching the flippers.
#include <cmath>

#include "LevelTestSupport.h"
#include "content/TableList.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"

namespace level_test {
namespace {

struct Gentle {
  std::string style, level;
};
void PrintTo(const Gentle& g, std::ostream* os) { *os << g.style << " " << g.level; }

std::vector<Gentle> GentleTables() {
  std::vector<Gentle> out;
  for (const table_list::Table& t : table_list::Tables(BLOTBALL_ASSETS_DIR))
    if (t.level == "1" || t.level == "2" || t.level == "3") out.push_back({t.style, t.level});
  return out;
}

class FirstLaunch : public TableTest, public ::testing::WithParamInterface<Gentle> {};

// The blade point nearest the table's middle, in world units.
float InnerTipX(Flipper* f, bool left) {
  float best = left ? -1e9f : 1e9f;
  for (engine::Vec2 p : f->bladeCollider->points()) {
    const engine::Vec3 w = f->node()->TransformPoint({p.x, p.y, 0});
    best = left ? std::max(best, w.x) : std::min(best, w.x);
  }
  return best;
}

TEST_P(FirstLaunch, RestingFlipperTipsLeaveUnderOneAndAHalfBallWidths) {
  const Gentle g = GetParam();
  Level* level = Build(g.style, g.level);
  ASSERT_NE(level, nullptr);
  Seconds(1.0);  // the motors press the flippers down to rest
  FlipperZone* zone = level->flipperZone.Get();
  ASSERT_NE(zone, nullptr);
  const float gap = InnerTipX(zone->rightFlipper.Get(), false) - InnerTipX(zone->leftFlipper.Get(), true);
  const float ball = 2 * level->ballController->CircleCollider2D->radius();
  EXPECT_GT(gap, ball) << "a ball must still be able to drain between the flippers";
  EXPECT_LE(gap, 1.5f * ball) << g.style << " " << g.level << ": the resting tips are " << gap / ball
                              << " ball widths apart";
}

TEST_P(FirstLaunch, TutorialPullKeepsTheBallInPlayAtAnyStrength) {
  const Gentle g = GetParam();
  for (float strength : {0.4f, 0.6f, 0.8f, 1.0f}) {
    Level* level = Build(g.style, g.level);
    ASSERT_NE(level, nullptr);
    const engine::Vec2 pull = level->tutorPull;
    int ends = 0;
    level->eventGameOver.Subscribe([&](bool) { ++ends; });
    level->eventBallSaved.Subscribe([&]() { ++ends; });
    play()->Launch(pull, strength);
    double t = 0;
    for (; t < 6.0 && ends == 0; t += 0.02) Frames(1);
    EXPECT_EQ(ends, 0) << g.style << " " << g.level << ": a pull of " << pull.x << ", " << pull.y << " at strength "
                       << strength << " is lost after " << t << " s";
    level->node()->Destroy();
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(GentleTables, FirstLaunch, ::testing::ValuesIn(GentleTables()),
                         [](const auto& info) { return info.param.style + "_" + info.param.level; });

}  // namespace
}  // namespace level_test
