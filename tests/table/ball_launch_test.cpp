// The ball's launch, freeze and restart, slow motion, and its physics layers.
#include <cmath>

#include "BallFlipperFixture.h"
#include "support/ParamName.h"

using namespace ball_flipper_test;

namespace {

struct LaunchCase {
  const char* name;
  Vec2 direction;  // the pull, as the joystick reports it
  float koef;
};

class BallLaunch : public BallFlipperTable, public ::testing::WithParamInterface<LaunchCase> {};

}  // namespace

// The push is a force acting over one physics step: velocity = -direction * koef *
// ABS_FORCE * step / mass, opposite to the pull.
TEST_P(BallLaunch, GoesOppositeToThePull) {
  physics().SetGravity({0, 0});
  BallController* ball = MakeBall({0, -5});
  Steps(1);
  ball->RestartBall();
  Steps(2);
  EXPECT_NEAR(glm::length(ball->thisBody->velocity()), 0.0f, 1e-6f);  // frozen until launched

  const LaunchCase& c = GetParam();
  ball->ActionForce(c.direction, c.koef);
  EXPECT_TRUE(ball->IsEnableGravitation());
  Steps(1);
  const Vec2 want = -c.direction * c.koef * ball->ABS_FORCE * 0.02f / ball->thisBody->mass();
  EXPECT_NEAR(ball->thisBody->velocity().x, want.x, 1e-3f);
  EXPECT_NEAR(ball->thisBody->velocity().y, want.y, 1e-3f);

  // A second launch while the ball is free changes nothing.
  ball->ActionForce(c.direction, 1.0f);
  Steps(1);
  EXPECT_NEAR(ball->thisBody->velocity().x, want.x, 1e-3f);
  EXPECT_NEAR(ball->thisBody->velocity().y, want.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pulls, BallLaunch,
                         ::testing::Values(LaunchCase{"pulled_up", {0, 1}, 1.0f},
                                           LaunchCase{"pulled_down_left", {-0.6f, -0.8f}, 0.5f},
                                           LaunchCase{"pulled_right_weak", {1, 0}, 0.1f}),
                         test_support::ParamName());

TEST_F(BallFlipperTable, TheLaunchForceFollowsTheAuthoredStrength) {
  physics().SetGravity({0, 0});
  BallController* ball = MakeBall({0, 0});
  ball->ABS_FORCE = 100;
  ball->RestartBall();
  ball->ActionForce({0, -1}, 1);
  Steps(1);
  EXPECT_NEAR(ball->thisBody->velocity().y, 100 * 0.02f, 1e-3f);
}

TEST_F(BallFlipperTable, RestartFreezesTheBallWhereItIsAndClearsItsRound) {
  BallController* ball = MakeBall({1, 2});
  Steps(1);
  std::vector<bool> zoneReports;
  ball->eventBallIsAreaSlowMotionBoost.Subscribe([&](bool v) { zoneReports.push_back(v); });
  ball->ActionForce({0, 1}, 1);
  ball->ColorBall(Color(1, 0, 0, 1));
  ball->StartSlowMotion();
  ball->node()->SetLayer(BallController::kLayerBallShot);
  Steps(10);
  ball->node()->SetPosition({-1, -3, 0});  // the table puts it on the start point

  ball->RestartBall();
  EXPECT_FALSE(ball->IsEnableGravitation());
  EXPECT_FALSE(ball->isPaintBall());
  EXPECT_FALSE(ball->isSlowMotion());
  EXPECT_FALSE(ball->isAreaSlowMotion);
  EXPECT_TRUE(ball->listBolts.empty());
  EXPECT_EQ(ball->colorBall, Color::White());
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBall);
  EXPECT_EQ(ball->spriteColor->color, Color(1, 1, 1, 0));
  EXPECT_EQ(ball->spriteRenderer->sortingOrder, data().ordersLayers.ORDER_BALL);
  EXPECT_EQ(ball->spriteColor->sortingOrder, data().ordersLayers.ORDER_BALL + 1);
  ASSERT_EQ(zoneReports.size(), 1u);  // the table is told the ball left any slow-motion zone
  EXPECT_FALSE(zoneReports[0]);
  Steps(25);  // gravity cannot move a frozen ball
  EXPECT_NEAR(ball->node()->position().x, -1, 1e-5f);
  EXPECT_NEAR(ball->node()->position().y, -3, 1e-5f);
}

TEST_F(BallFlipperTable, SlowMotionDividesTheSpeedAndStopsTheSpin) {
  physics().SetGravity({0, 0});
  BallController* ball = MakeBall({0, 0});
  ball->IsEnableGravitation(true);
  ball->thisBody->SetVelocity({3, -6});
  ball->thisBody->SetAngularVelocity(90);
  ball->StartSlowMotion();
  EXPECT_TRUE(ball->isSlowMotion());
  const float k = data().VALUE_KOEF_SLOWMOTION;
  EXPECT_NEAR(ball->thisBody->velocity().x, 3 / k, 1e-5f);
  EXPECT_NEAR(ball->thisBody->velocity().y, -6 / k, 1e-5f);
  EXPECT_EQ(ball->thisBody->angularVelocity(), 0.0f);
  ball->EndSlowMotion();
  EXPECT_FALSE(ball->isSlowMotion());
}

// After an aimed shot the ball is on its shot layer for a quarter of a second.
TEST_F(BallFlipperTable, TheAimedShotLayerLastsAQuarterSecond) {
  BallController* ball = MakeBall({0, 0});
  Steps(1);
  ball->SetSlowMotionMoment();
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBallShot);
  Seconds(0.2);
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBallShot);
  Seconds(0.1);
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBall);
}

TEST_F(BallFlipperTable, ARestartDuringTheShotLayerKeepsTheBallOnItsOwnLayer) {
  BallController* ball = MakeBall({0, 0});
  Steps(1);
  ball->SetSlowMotionMoment();
  Seconds(0.1);
  ball->RestartBall();
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBall);
  Seconds(0.3);
  EXPECT_EQ(ball->node()->layer(), BallController::kLayerBall);
}

TEST_F(BallFlipperTable, ABallDestroyedDuringTheShotLayerEndsQuietly) {
  BallController* ball = MakeBall({0, 0});
  Steps(1);
  ball->SetSlowMotionMoment();
  engine::Ref<BallController> gone(ball);
  ball->node()->Destroy();
  Steps(1);
  EXPECT_EQ(gone.Get(), nullptr);
  // The pending layer change finds no ball, and it does not reach the next one.
  BallController* next = MakeBall({0, 0});
  Seconds(0.5);
  EXPECT_EQ(next->node()->layer(), BallController::kLayerBall);
}

// The shot layer lets the ball pass what the project's layer matrix keeps it off.
TEST_F(BallFlipperTable, OnTheShotLayerTheBallPassesObjectsTheMatrixSeparates) {
  physics().SetGravity({0, 0});
  physics().SetLayerCollision(BallController::kLayerBallShot, BallController::kLayerFlipperWatch, false);
  Node* wall = Node::Create("wall");
  wall->SetLayer(BallController::kLayerFlipperWatch);
  wall->SetPosition({0, 1, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({4, 0.2f});
  BallController* ball = MakeBall({0, 0});
  ball->RestartBall();
  ball->SetSlowMotionMoment();
  ball->AddActionForce({0, 400});  // 8 units/s: through the wall within the quarter second
  Seconds(0.2);
  EXPECT_GT(ball->node()->position().y, 1.2f);
}

TEST_F(BallFlipperTable, HideAndShowTurnTheViewsAndColliderOffAndOnAndFreezeTheBall) {
  BallController* ball = MakeBall({0, 0});
  Steps(1);
  ball->IsEnableGravitation(true);
  ball->ColorBall(Color(0, 1, 0, 1));
  ball->HideBall();
  EXPECT_FALSE(ball->spriteRenderer->enabled());
  EXPECT_FALSE(ball->spriteColor->enabled());
  EXPECT_FALSE(ball->CircleCollider2D->enabled());
  EXPECT_FALSE(ball->trans3DView->activeSelf());
  EXPECT_FALSE(ball->IsEnableGravitation());
  EXPECT_FALSE(ball->isPaintBall());
  ball->ShowBall();
  EXPECT_TRUE(ball->spriteRenderer->enabled());
  EXPECT_TRUE(ball->CircleCollider2D->enabled());
  EXPECT_TRUE(ball->trans3DView->activeSelf());
  EXPECT_FALSE(ball->IsEnableGravitation());
}

TEST_F(BallFlipperTable, OnABridgeTheBallDrawsAtTheTunnelOrder) {
  BallController* ball = MakeBall({0, 0});
  Node* outline = Node::Create("outline", ball->node());
  ball->spriteOurLine = outline->AddComponent<SpriteRenderer>();
  ball->SetBallBridge(true);
  const auto& o = data().ordersLayers;
  EXPECT_EQ(ball->spriteRenderer->sortingOrder, o.ORDER_BALL_TUNEL);
  EXPECT_EQ(ball->spriteColor->sortingOrder, o.ORDER_BALL_TUNEL + 1);
  EXPECT_EQ(ball->spriteOurLine->sortingOrder, o.ORDER_BALL_TUNEL + 2);
  ball->SetBallBridge(false);
  EXPECT_EQ(ball->spriteRenderer->sortingOrder, o.ORDER_BALL);
  EXPECT_EQ(ball->spriteOurLine->sortingOrder, o.ORDER_BALL + 2);
}

// The view turns so that its side facing the viewer moves the way the ball rolls.
TEST_F(BallFlipperTable, TheViewSpinsWithTheBallsMotion) {
  physics().SetGravity({0, 0});
  BallController* ball = MakeBall({0, 0});
  ball->IsEnableGravitation(true);
  ball->thisBody->SetVelocity({1, 0});
  Steps(1);
  const Vec3 front = ball->trans3DView->localRotation() * Vec3(0, 0, 1);
  EXPECT_GT(front.x, 0.0f);
  EXPECT_NEAR(front.y, 0.0f, 1e-4f);
  ball->trans3DView->SetLocalRotation(QuatIdentity());
  ball->thisBody->SetVelocity({0, 1});
  Steps(1);
  const Vec3 front2 = ball->trans3DView->localRotation() * Vec3(0, 0, 1);
  EXPECT_GT(front2.y, 0.0f);
}
