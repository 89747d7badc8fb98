// Slow motion and its aimed shot on an authored table: it starts only while the ball is
// inside a slow-motion zone with the boost on, ends when the ball leaves the zone (the
// aiming line is parked then, boost or not), and a flipper press on the ball's side fires
// the shot along the aiming line (a ball on the middle line is on the right).
#include <cmath>
#include <ostream>

#include "LevelTestSupport.h"
#include "table/flippers/FlipperZone.h"
#include "table/flippers/TargetLine.h"

namespace level_test {
namespace {

class SlowMotion : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    level = Build("wood", "1");
    ASSERT_NE(level, nullptr);
    ball = level->ballController.Get();
    ASSERT_NE(ball, nullptr);
  }
  ScriptableLevelAction* Boost(bool on) {
    ScriptableLevelAction* a = actions().LEVEL_ACTION_BOOST_SLOWMOTION;
    a->isAction = on;
    return a;
  }
  // Into the slow-motion zone over the flippers, slowly.
  void IntoZone(float x = -1.0f) {
    PutBall(ball, {x, -4.6f}, {0, -1.2f});
    for (int i = 0; i < 100 && !ball->isAreaSlowMotion; ++i) Frames(1);
    ASSERT_TRUE(ball->isAreaSlowMotion);
  }
  engine::Vec3 LinePosition() { return level->flipperZone->targetLine->node()->position(); }
  Level* level = nullptr;
  BallController* ball = nullptr;
};

TEST_F(SlowMotion, StartsInsideAZoneOnlyWithTheBoostOn) {
  IntoZone();
  EXPECT_FALSE(level->IsSlowMotionProcess());  // boost off: nothing
  level->LevelAction(Boost(true));             // switched on inside the zone: at once
  EXPECT_TRUE(level->IsSlowMotionProcess());
  EXPECT_TRUE(ball->isSlowMotion());
  EXPECT_FLOAT_EQ(physics().gravity().y, data().VALUE_GRAVITY_SLOWMOTION.y);
  Frames(1);
  EXPECT_LT(LinePosition().y, 5.0f);  // the aiming line is laid from the ball
}

TEST_F(SlowMotion, BoostOutsideAZoneWaitsForTheBall) {
  PutBall(ball, {0.5f, 3.0f}, {0, 0});
  level->LevelAction(Boost(true));
  EXPECT_FALSE(level->IsSlowMotionProcess());
  IntoZone();
  EXPECT_TRUE(level->IsSlowMotionProcess());
}

TEST_F(SlowMotion, LeavingTheZoneEndsItAndParksTheLine) {
  for (bool boost : {true, false}) {
    level->LevelAction(Boost(boost));
    IntoZone();
    Frames(2);
    PutBall(ball, {0.5f, 3.0f}, {0, 0.5f});
    Frames(3);
    EXPECT_FALSE(ball->isAreaSlowMotion);
    EXPECT_FALSE(level->IsSlowMotionProcess());
    EXPECT_FLOAT_EQ(physics().gravity().y, data().VALUE_GRAVITY_NORM.y);
    EXPECT_FLOAT_EQ(LinePosition().y, TargetLine::kParked.y) << "boost " << boost;
  }
}

TEST_F(SlowMotion, PressOnTheBallsSideFiresTheShotAlongTheLine) {
  level->LevelAction(Boost(true));
  IntoZone(-1.0f);
  Frames(1);
  // The right flipper does not fire a shot for a ball on the left half.
  level->LevelAction(FlipperPress(false, true));
  EXPECT_TRUE(level->IsSlowMotionProcess());
  level->LevelAction(FlipperPress(false, false));
  const engine::Vec3 aim = level->vecDirectTargetLine;
  ASSERT_NEAR(glm::length(aim), 1.0f, 1e-4f);
  level->LevelAction(FlipperPress(true, true));
  EXPECT_FALSE(level->IsSlowMotionProcess());
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBallShot);
  Frames(1);
  const engine::Vec2 v = ball->thisBody->velocity();
  EXPECT_GT(glm::dot(glm::normalize(v), engine::Vec2(aim.x, aim.y)), 0.95f);
  Seconds(0.4);
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBall);
}

// The shot belongs to the flipper on the ball's half of the table; a ball exactly on the
// middle line is on the right half.
struct ShotSideCase {
  const char* what;
  float x;  // the ball's position across the table when the flipper is pressed
  bool left;
  bool fires;
};

void PrintTo(const ShotSideCase& c, std::ostream* os) { *os << c.what; }

class ShotSide : public SlowMotion, public ::testing::WithParamInterface<ShotSideCase> {};

TEST_P(ShotSide, OnlyTheFlipperOnTheBallsHalfFires) {
  const ShotSideCase c = GetParam();
  level->LevelAction(Boost(true));
  IntoZone(c.x < 0 ? -1.0f : 1.0f);
  Frames(1);
  ASSERT_TRUE(level->IsSlowMotionProcess());
  // Exactly on the spot across the table, wherever the ball drifted to on the way in.
  engine::Vec3 local = level->node()->InverseTransformPoint(ball->node()->position());
  local.x = c.x;
  ball->node()->SetPosition(level->node()->TransformPoint(local));
  level->LevelAction(FlipperPress(c.left, true));
  EXPECT_EQ(level->IsSlowMotionProcess(), !c.fires) << c.what;
  level->LevelAction(FlipperPress(c.left, false));
}

INSTANTIATE_TEST_SUITE_P(Presses, ShotSide,
                         ::testing::Values(ShotSideCase{"middle, right flipper", 0.0f, false, true},
                                           ShotSideCase{"middle, left flipper", 0.0f, true, false},
                                           ShotSideCase{"just left, left flipper", -0.01f, true, true},
                                           ShotSideCase{"just left, right flipper", -0.01f, false, false},
                                           ShotSideCase{"right half, right flipper", 1.0f, false, true}));

}  // namespace
}  // namespace level_test
