// The flippers boost (longer colliders and stretched views), the slow-motion colouring,
// and the aiming line of slow motion with its flipper-tangent limit.
#include <ostream>
#include <cmath>

#include "BallFlipperFixture.h"
#include "support/ParamName.h"

using namespace ball_flipper_test;

namespace {

bool SameColor(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
         std::fabs(a.a - b.a) < 1e-3f;
}

struct WidenCase {
  const char* name;
  Flipper::SideFlipper side;
  Vec2 point;
  Vec2 widened;
};

class WidenedOutline : public ::testing::TestWithParam<WidenCase> {};

}  // namespace

// Only points farther than 1 along the blade move out; exactly 1 stays.
TEST_P(WidenedOutline, StretchesOnlyTheFarPartOfTheBlade) {
  const auto& c = GetParam();
  auto out = Flipper::WidenedPoints({c.point}, c.side, 1.25f);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].x, c.widened.x);
  EXPECT_FLOAT_EQ(out[0].y, c.widened.y);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WidenedOutline,
    ::testing::Values(WidenCase{"left_tip", Flipper::SideFlipper::Left, {1.6f, 0.05f}, {2.0f, 0.05f}},
                      WidenCase{"left_at_one", Flipper::SideFlipper::Left, {1.0f, 0.1f}, {1.0f, 0.1f}},
                      WidenCase{"left_behind_hinge", Flipper::SideFlipper::Left, {-1.6f, 0.1f}, {-1.6f, 0.1f}},
                      WidenCase{"right_tip", Flipper::SideFlipper::Right, {-1.6f, -0.05f}, {-2.0f, -0.05f}},
                      WidenCase{"right_at_one", Flipper::SideFlipper::Right, {-1.0f, 0.1f}, {-1.0f, 0.1f}},
                      WidenCase{"right_wrong_side", Flipper::SideFlipper::Right, {1.6f, 0.1f}, {1.6f, 0.1f}}),
    test_support::ParamName());

TEST_F(BallFlipperTable, TheFlippersBoostWidensEveryFlipperAndRestoresTheAuthoredOutline) {
  FlipperZone* zone = MakeFlipperZone();
  Flipper* extra = MakeFlipper(Flipper::SideFlipper::Right, {3, 2}, "extra");
  zone->AddFlippers({extra});
  Steps(1);
  Flipper* left = zone->leftFlipper.Get();
  const std::vector<Vec2> authored = left->bladeCollider->points();
  const std::vector<Vec2> authoredExtra = extra->bladeCollider->points();

  zone->IsSetOnFlippersBoost(true);
  for (Flipper* f : {left, zone->rightFlipper.Get(), extra}) {
    const auto& pts = f->bladeCollider->points();
    EXPECT_EQ(pts, f->scalePointsCollider);
    EXPECT_NE(pts, f->basePointsCollider);
  }
  // The tip reaches further out; the part near the hinge stays.
  EXPECT_FLOAT_EQ(left->bladeCollider->points()[2].x, kBladeLength * 1.04f);
  EXPECT_FLOAT_EQ(left->bladeCollider->points()[1].x, 1.0f);
  EXPECT_FLOAT_EQ(extra->bladeCollider->points()[2].x, -kBladeLength * 1.04f);
  Seconds(0.5);
  EXPECT_NEAR(left->nodeScale->localScale().x, 1.04f, 1e-4f);
  EXPECT_NEAR(extra->nodeScale->localScale().x, 1.04f, 1e-4f);
  EXPECT_FLOAT_EQ(left->nodeScale->localScale().y, 1.0f);
  // The physics uses the widened outline: the world point just past the old tip is solid.
  Steps(15);
  const float turn = glm::radians(Turn(left));
  const Vec2 pastTip = Vec2(-2.0f, -7.0f) + Vec2(std::cos(turn), std::sin(turn)) * (kBladeLength + 0.03f);
  EXPECT_TRUE(left->bladeCollider->OverlapPoint(pastTip));

  zone->IsSetOnFlippersBoost(false);
  EXPECT_EQ(left->bladeCollider->points(), authored);
  EXPECT_EQ(extra->bladeCollider->points(), authoredExtra);
  Seconds(0.5);
  EXPECT_NEAR(left->nodeScale->localScale().x, 1.0f, 1e-4f);
  Steps(1);
  EXPECT_FALSE(left->bladeCollider->OverlapPoint(pastTip));
}

TEST_F(BallFlipperTable, SlowMotionColoursEveryFlipperRedAndBackToWhite) {
  FlipperZone* zone = MakeFlipperZone();
  Flipper* extra = MakeFlipper(Flipper::SideFlipper::Left, {-3, 2}, "extra");
  zone->AddFlippers({extra});
  Steps(1);
  std::vector<Flipper*> all = {zone->leftFlipper.Get(), zone->rightFlipper.Get(), extra};

  zone->IsSetOnSlowMotionBoost(true);
  Seconds(0.2);  // on its way
  EXPECT_FALSE(SameColor(all[0]->spriteRendererBase->color, Color(1, 0, 0, 1)));
  Seconds(0.3);
  for (Flipper* f : all) {
    EXPECT_TRUE(SameColor(f->spriteRendererBase->color, Color(1, 0, 0, 1))) << f->node()->name();
    EXPECT_TRUE(SameColor(f->spriteRendererAdd->color, Color(1, 0, 0, 1))) << f->node()->name();
  }
  // Switched off halfway through a colour change: the new one takes over.
  zone->IsSetOnSlowMotionBoost(false);
  Seconds(0.5);
  for (Flipper* f : all) EXPECT_TRUE(SameColor(f->spriteRendererBase->color, Color::White())) << f->node()->name();
}

TEST_F(BallFlipperTable, FlipperSpritesDrawAtTheFlipperOrder) {
  FlipperZone* zone = MakeFlipperZone();
  Steps(1);
  EXPECT_EQ(zone->leftFlipper->spriteRendererBase->sortingOrder, data().ordersLayers.ORDER_FLIPPERS);
  EXPECT_EQ(zone->rightFlipper->spriteRendererAdd->sortingOrder, data().ordersLayers.ORDER_FLIPPERS);
  EXPECT_EQ(zone->targetLine->node()->GetComponentInChildren<SpriteRenderer>()->sortingOrder,
            data().ordersLayers.ORDER_BALL - 1);
}

// ---- the aiming line ----

struct AngleCase {
  Vec3 d;
  float angle;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.d.x << "," << c.d.y << " at " << c.angle; }

class TargetLineAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(TargetLineAngle, PointsTheLineAlongTheDirection) {
  EXPECT_NEAR(TargetLine::AngleFor(GetParam().d), GetParam().angle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, TargetLineAngle,
                         ::testing::Values(AngleCase{{0, 1, 0}, 0}, AngleCase{{1, 0, 0}, -90},
                                           AngleCase{{-1, 0, 0}, 90}, AngleCase{{0, -1, 0}, 180},
                                           AngleCase{{-1, 1, 0}, 45}, AngleCase{{3, -3, 0}, -135}));

TEST_F(BallFlipperTable, TheAimingLineIsLaidFromTheBallAndParkedOffTheTable) {
  FlipperZone* zone = MakeFlipperZone();
  Steps(1);
  Node* line = zone->targetLine->node();
  zone->IsSetOnSlowMotionBoostProcess(true, {-1.5f, -5.0f, 0}, {1, 1, 0});
  EXPECT_NEAR(line->position().x, -1.5f, 1e-5f);
  EXPECT_NEAR(line->position().y, -5.0f, 1e-5f);
  // The line's up axis now points along the aim.
  const Vec3 up = line->up();
  EXPECT_NEAR(up.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-4f);

  zone->IsSetOnSlowMotionBoostProcess(false, {}, {});
  EXPECT_NEAR(line->position().y, 20.0f, 1e-5f);
  EXPECT_NEAR(line->position().x, 0.0f, 1e-5f);
}

struct AimCase {
  const char* name;
  Vec3 ball, pivot, slope;
  bool limited;
};

class AimLimit : public ::testing::TestWithParam<AimCase> {};

// The aim points at a spot beside the slope, unless that leans further to the ball's own
// side than the blade's tangent at the ball; then the tangent is the aim.
TEST_P(AimLimit, FollowsTheBladeTangentWhenTheSpotLeansFurtherOut) {
  const AimCase& c = GetParam();
  const float offset = 0.38f * 1.5f * 0.366f;
  TargetAim aim = TargetAim::Compute(c.ball, c.pivot, c.slope, offset);
  EXPECT_EQ(aim.isAreaLimit, c.limited);
  const bool left = c.ball.x < 0;
  const Vec3 d = c.ball - c.pivot;
  const Vec3 tangent = glm::normalize(left ? Vec3(-d.y, d.x, 0) : Vec3(d.y, -d.x, 0));
  const Vec3 spot = c.slope + Vec3(left ? offset : -offset, 0, 0) - c.ball;
  const Vec3 want = c.limited ? tangent : spot;
  EXPECT_NEAR(aim.direction.x, want.x, 1e-5f);
  EXPECT_NEAR(aim.direction.y, want.y, 1e-5f);
  // Whatever the case, the aim goes up the table from a ball over a lowered flipper.
  EXPECT_GT(aim.direction.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, AimLimit,
                         ::testing::Values(
                             // On a lowered blade the tangent leans up and towards the middle; a spot up and to
                             // the ball's own side leans further out, so the tangent wins.
                             AimCase{"left_limited", {-1.7f, -7.2f, 0}, {-2, -7, 0}, {-4, -3, 0}, true},
                             AimCase{
                                 "left_straight_up_is_limited", {-1.0f, -7.5f, 0}, {-2, -7, 0}, {-1.2f, -3, 0}, true},
                             // A spot leaning more towards the middle than the tangent: aim at it.
                             AimCase{"left_free", {-1.0f, -7.5f, 0}, {-2, -7, 0}, {1.5f, -3, 0}, false},
                             AimCase{"right_limited", {1.7f, -7.2f, 0}, {2, -7, 0}, {4, -3, 0}, true},
                             AimCase{"right_free", {1.0f, -7.5f, 0}, {2, -7, 0}, {-1.5f, -3, 0}, false}),
                         test_support::ParamName());

// A ball exactly at x = 0 takes the right side's rule.
TEST(AimSide, TheMiddleOfTheTableCountsAsTheRightHalf) {
  TargetAim aim = TargetAim::Compute({0, -6, 0}, {2, -7, 0}, {0, 5, 0}, 0.2f);
  EXPECT_FALSE(aim.isAreaLimit);
  EXPECT_NEAR(aim.direction.x, -0.2f, 1e-5f);  // the spot lies left of the right slope's node
}
