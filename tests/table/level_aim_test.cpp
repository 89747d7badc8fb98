// The aiming line of slow motion on an authored table: it points from the ball at a spot
// beside that side's slope, unless that leans further out than the flipper blade's
// tangent at the ball, which it then follows as a unit vector.
#include <ostream>
#include <cmath>

#include "LevelTestSupport.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloppersZone.h"

namespace level_test {
namespace {

struct AimCase {
  const char* what;
  engine::Vec2 ball;
  bool limited;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.what; }

class Aim : public TableTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Aim, FollowsTheSlopeSpotOrTheBladeTangent) {
  const AimCase c = GetParam();
  Level* level = Build("neon", "1");
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  ball->node()->SetPosition({c.ball.x, c.ball.y, 0});
  const bool left = c.ball.x < 0;
  const engine::Vec3 d = level->GetDirectTargetLine();
  EXPECT_EQ(level->isAreaLimit, c.limited) << c.what;
  EXPECT_EQ(level->direction, d);
  Flipper* flipper = left ? level->flipperZone->leftFlipper.Get() : level->flipperZone->rightFlipper.Get();
  const engine::Vec3 pivot = flipper->nodePivoteRotate->position();
  if (c.limited) {
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f) << c.what;
    EXPECT_NEAR(glm::dot(d, engine::Vec3(c.ball, 0) - pivot), 0.0f, 1e-4f) << c.what;  // the blade's tangent
    EXPECT_GT(d.y, 0.0f) << c.what;                                                    // the way the blade swings up
  } else {
    Sloper* slope = left ? level->sloppersZone->leftSlopper.Get() : level->sloppersZone->rightSlopper.Get();
    const float offset = data().RADIUS_BALL * 1.5f * data().SCALE_LEVEL;
    const engine::Vec3 spot = slope->nodeSlowMotion->position() + engine::Vec3(left ? offset : -offset, 0, 0);
    const engine::Vec3 reached = engine::Vec3(c.ball, 0) + d;
    EXPECT_NEAR(reached.x, spot.x, 1e-4f) << c.what;
    EXPECT_NEAR(reached.y, spot.y, 1e-4f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, Aim,
                         ::testing::Values(AimCase{"left, near the hinge", {-1.8f, -6.8f}, false},
                                           AimCase{"left, out on the blade", {-0.6f, -7.5f}, true},
                                           AimCase{"right, near the hinge", {1.8f, -6.8f}, false},
                                           AimCase{"right, out on the blade", {0.6f, -7.5f}, true},
                                           AimCase{"exactly the middle counts as right", {0.0f, -7.6f}, true}));

}  // namespace
}  // namespace level_test
