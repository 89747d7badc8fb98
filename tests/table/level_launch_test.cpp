// Launches and flippers on the authored tables: the ball goes against the pull, a full
// pull reaches the top of the table, a flipper sends a falling ball back up, and a launch
// record without its payload launches nothing.
#include <ostream>
#include <cmath>

#include "LevelTestSupport.h"
#include "table/flippers/FlipperZone.h"

namespace level_test {
namespace {

struct PullCase {
  engine::Vec2 pull;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << "pull " << c.pull.x << "," << c.pull.y; }

class LaunchDirection : public TableTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(LaunchDirection, GoesOppositeToThePull) {
  Level* level = Build("steam", "1");
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  const engine::Vec2 pull = glm::normalize(GetParam().pull);
  level->LevelAction(Launch(pull, 0.5f));
  Frames(2);
  const engine::Vec2 v = ball->thisBody->velocity();
  ASSERT_GT(glm::length(v), 3.0f);
  EXPECT_GT(glm::dot(glm::normalize(v), -pull), 0.98f) << "velocity " << v.x << ", " << v.y;
}

INSTANTIATE_TEST_SUITE_P(Pulls, LaunchDirection,
                         ::testing::Values(PullCase{{0, -1}}, PullCase{{0, 1}}, PullCase{{1, 0}}, PullCase{{-1, 0.3f}},
                                           PullCase{{0.6f, -0.8f}}));

TEST_F(TableTest, FullPullReachesTheTopOfTheTable) {
  Level* level = Build("steam", "1");
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  level->LevelAction(Launch({0.12f, -1}, 1.0f));
  float top = -100;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    top = std::fmax(top, ball->node()->position().y);
  }
  EXPECT_GT(top, 6.5f);
}

TEST_F(TableTest, LaunchWithoutPayloadLaunchesNothing) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  ScriptableLevelAction* a = actions().LEVEL_ACTION_START_BALL;
  a->SetVector2List({});
  a->SetFloatList({1.0f});
  level->LevelAction(a);
  a->SetVector2List({{0, -1}});
  a->SetFloatList({});
  level->LevelAction(a);
  Frames(5);
  EXPECT_FALSE(ball->IsEnableGravitation());
  EXPECT_LT(glm::length(ball->thisBody->velocity()), 1e-4f);
}

// A ball dropping onto a blade, with and without the flipper swinging.
TEST_F(TableTest, FlipperSendsTheBallBackUp) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  for (bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    PutBall(ball, {side * 1.2f, -6.2f}, {0, -2.0f});
    Frames(8);
    level->LevelAction(FlipperPress(left, true));
    float best = 0;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      best = std::fmax(best, ball->thisBody->velocity().y);
    }
    level->LevelAction(FlipperPress(left, false));
    EXPECT_GT(best, 6.0f) << (left ? "left" : "right");
    Frames(30);
  }
}

}  // namespace
}  // namespace level_test
