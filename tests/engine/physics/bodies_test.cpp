// Bodies and hinges: forces that mean the same whatever the sub-stepping, constraints,
// kinematic moves, the node and body following each other, motors and limits, and a fast
// ball against a swinging flipper.
#include <cmath>

#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

using Bodies = PhysicsWorld;

class SubSteps : public PhysicsWorld, public ::testing::WithParamInterface<int> {};

TEST_P(SubSteps, OneStepForceImpulseAndDragChangeVelocityTheSame) {
  physics.SetSubStepCount(GetParam());
  Node* pushed = Ball("pushed", {0, 0});
  Body(pushed)->SetMass(2);
  Node* kicked = Ball("kicked", {0, 5});
  Body(kicked)->SetMass(2);
  Node* braked = Ball("braked", {0, 10});
  Body(braked)->SetDrag(5);
  Body(braked)->SetVelocity({10, 0});

  Body(pushed)->AddForce({100, 0});                      // 100 N for one 0.02 s step on 2 kg
  Body(kicked)->AddForce({3, 0}, ForceMode2D::Impulse);  // 3 N s on 2 kg
  Run(1);
  EXPECT_NEAR(Body(pushed)->velocity().x, 1.0f, 1e-4);
  EXPECT_NEAR(Body(kicked)->velocity().x, 1.5f, 1e-4);
  EXPECT_NEAR(Body(braked)->velocity().x, 10.0f / (1.0f + 0.02f * 5.0f), 1e-3);
  Run(1);
  EXPECT_NEAR(Body(pushed)->velocity().x, 1.0f, 1e-4);  // the force lasted one step only
}

INSTANTIATE_TEST_SUITE_P(Counts, SubSteps, ::testing::Values(1, 2, 4, 8));

TEST_F(Bodies, FrozenBallStaysPutUntilReleasedAndPushed) {
  physics.SetGravity({0, -0.3f});
  Node* ball = Ball("ball", {1, 2});
  Body(ball)->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  Node* nudger = Ball("nudger", {0.3f, 2});  // overlaps the frozen ball
  Body(nudger)->SetGravityScale(0);
  Run(25);
  EXPECT_EQ(Pos(ball), Vec2(1, 2));
  EXPECT_FLOAT_EQ(Body(ball)->rotation(), 0);

  Body(ball)->SetConstraints(RigidbodyConstraints2D::None);
  Body(ball)->AddForce({0, 250});
  Run(1);
  EXPECT_GT(Body(ball)->velocity().y, 4.0f);
  EXPECT_GT(Pos(ball).y, 2.0f);
}

TEST_F(Bodies, OneFrozenAxisStillMovesAlongTheOther) {
  physics.SetGravity({3, -10});
  Node* ball = Ball("ball", {0, 0});
  Body(ball)->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  Run(10);
  EXPECT_FLOAT_EQ(Pos(ball).x, 0);
  EXPECT_LT(Pos(ball).y, -0.1f);
}

TEST_F(Bodies, NodeMovedByCodeCarriesTheBodyAndKeepsItsVelocity) {
  Node* ball = Ball("ball", {0, 0});
  Body(ball)->SetVelocity({1, 0});
  Run(1);
  ball->SetPosition({5, 5, 0.5f});
  ball->SetEulerAngles({0, 0, 90});
  Run(1);
  EXPECT_NEAR(Body(ball)->position().x, 5.02f, 1e-4);
  EXPECT_NEAR(Body(ball)->position().y, 5.0f, 1e-4);
  EXPECT_NEAR(Body(ball)->rotation(), 90, 1e-3);
  EXPECT_NEAR(ball->position().z, 0.5f, 1e-6);  // depth is the node's own
  EXPECT_NEAR(Body(ball)->velocity().x, 1.0f, 1e-4);
}

TEST_F(Bodies, SpinningBodyTurnsItsNodeAboutZ) {
  Node* wheel = Ball("wheel", {0, 0});
  Body(wheel)->SetAngularDrag(0);
  Body(wheel)->SetAngularVelocity(90);  // degrees per second, counter-clockwise
  Run(50);
  EXPECT_NEAR(Body(wheel)->rotation(), 90, 0.5);
  EXPECT_NEAR(wheel->eulerAngles().z, 90, 0.5);
}

TEST_F(Bodies, KinematicMoveEndsExactlyOnTargetAndPushesABall) {
  Node* pusher = Node::Create("pusher");
  auto* rb = pusher->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  pusher->AddComponent<BoxCollider2D>()->SetSize({0.2f, 1});
  Node* ball = Ball("ball", {0.5f, 0});
  for (int i = 1; i <= 10; ++i) {
    rb->MovePosition({0.1f * i, 0});
    Run(1);
    EXPECT_NEAR(Pos(pusher).x, 0.1f * i, 1e-5);
  }
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_GT(Pos(ball).x, 1.0f + 0.1f + 0.25f - 0.02f);  // shoved ahead of the pusher's face
}

TEST_F(Bodies, RemovedAndReaddedBodyKeepsItsColliders) {
  Node* ball = Ball("ball", {0, 0});
  Run(1);
  auto* rb = Body(ball);
  rb->SetEnabled(false);
  Run(1);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);  // static meanwhile
  rb->SetEnabled(true);
  rb->SetVelocity({2, 0});
  Run(1);
  EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_GT(Pos(ball).x, 0.03f);
}

// A blade from the pin at its node's origin out to x = 1.
Node* Flipper(Vec2 at, float torque, float limit) {
  Node* n = Node::Create("flipper");
  n->SetPosition({at.x, at.y, 0});
  auto* rb = n->AddComponent<Rigidbody2D>();
  rb->SetMass(0.5f);
  auto* blade = n->AddComponent<BoxCollider2D>();
  blade->SetSize({1, 0.05f});
  blade->SetOffset({0.5f, 0});
  auto* hinge = n->AddComponent<HingeJoint2D>();
  hinge->SetUseLimits(limit > 0);
  hinge->SetLimits({-limit, limit});
  hinge->SetUseMotor(true);
  hinge->SetMotor({0, torque});
  return n;
}

class MotorTorque : public PhysicsWorld, public ::testing::WithParamInterface<float> {};

TEST_P(MotorTorque, SwingsTheHingeToEachLimitAndBack) {
  const float torque = GetParam();
  Node* flipper = Flipper({0, 0}, torque, 30);
  auto* hinge = flipper->GetComponent<HingeJoint2D>();
  hinge->SetMotor({600, torque});  // positive: clockwise
  Run(50);
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_NEAR(hinge->jointAngle(), 30, 3);
  EXPECT_NEAR(Body(flipper)->rotation(), -30, 3);
  EXPECT_NEAR(flipper->eulerAngles().z, 330, 3);    // Euler angles run 0..360
  EXPECT_LT(std::fabs(hinge->jointSpeed()), 1.0f);  // resting against the limit

  hinge->SetMotor({-600, torque});
  Run(3);
  EXPECT_LT(hinge->jointSpeed(), -100.0f);  // on its way back, not stuck at the limit
  Run(47);
  EXPECT_NEAR(hinge->jointAngle(), -30, 3);
  EXPECT_NEAR(Body(flipper)->rotation(), 30, 3);
  // The pin stayed where it was.
  EXPECT_NEAR(Pos(flipper).x, 0, 1e-3);
  EXPECT_NEAR(Pos(flipper).y, 0, 1e-3);
}

// The game's flippers use 125000 N m: far more than the swing needs.
INSTANTIATE_TEST_SUITE_P(Torques, MotorTorque, ::testing::Values(1000.0f, 125000.0f));

TEST_F(Bodies, WorldHingedFlipperStillMeetsStaticColliders) {
  Box("post", {0.8f, -0.3f}, {0.1f, 0.1f});  // in the way of the blade swinging down
  Node* flipper = Flipper({0, 0}, 1000, 60);
  flipper->GetComponent<HingeJoint2D>()->SetMotor({300, 1000});  // clockwise: down
  Run(50);
  EXPECT_GT(Body(flipper)->rotation(), -30.0f);  // stopped by the post, not at -60
  EXPECT_LT(Body(flipper)->rotation(), -10.0f);
}

TEST_F(Bodies, HingeFollowsItsBodyOutAndBackIn) {
  Node* flipper = Flipper({0, 0}, 1000, 30);
  auto* hinge = flipper->GetComponent<HingeJoint2D>();
  Run(1);
  ASSERT_TRUE(hinge->isConnected());
  Body(flipper)->SetEnabled(false);  // the joint goes with its body
  EXPECT_FALSE(hinge->isConnected());
  Body(flipper)->SetEnabled(true);
  hinge->SetMotor({600, 1000});
  Run(50);
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_NEAR(hinge->jointAngle(), 30, 3);
}

struct ShotCase {
  float speed;  // m/s, straight down
  float x;      // where along the blade the ball comes down
  float startY;
  friend void PrintTo(const ShotCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.speed << " m/s at x " << c.x;
  }
};
class FastBall : public ::testing::TestWithParam<ShotCase> {};

TEST_P(FastBall, DoesNotPassThroughASwingingFlipper) {
  World world;
  world.CreateScene("Test");
  auto& physics = world.Service<Physics2D>();
  physics.SetGravity({0, 0});
  // A heavy ball and a light, thin blade: the hardest case for continuous collision.
  Node* flipper = Flipper({0, 0}, 125000, 30);
  auto* hinge = flipper->GetComponent<HingeJoint2D>();
  hinge->SetMotor({1500, 125000});  // rest the blade down, then swing it up at the ball
  for (int i = 0; i < 10; ++i) world.Tick(0.02);
  hinge->SetMotor({-1500, 125000});

  Node* ball = Node::Create("ball");
  ball->SetPosition({GetParam().x, GetParam().startY, 0});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetBullet(true);
  rb->SetVelocity({0, -GetParam().speed});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.14f);
  circle->SetMaterial({0.2f, 0.5f});

  for (int i = 0; i < 25; ++i) {
    world.Tick(0.02);
    const Vec3 p = ball->position();
    const float turn = flipper->GetComponent<Rigidbody2D>()->rotation() * 3.14159265f / 180.0f;
    const float bladeY = std::tan(turn) * p.x;
    if (p.x > 0.05f && p.x < 0.85f) {
      ASSERT_GT(p.y, bladeY - 0.05f) << "the ball got under the blade at step " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, FastBall,
                         ::testing::Values(ShotCase{40, 0.3f, 2.0f}, ShotCase{60, 0.5f, 2.5f}, ShotCase{80, 0.7f, 2.2f},
                                           ShotCase{100, 0.8f, 3.0f}, ShotCase{120, 0.4f, 2.9f},
                                           ShotCase{150, 0.6f, 3.6f}));

TEST_F(Bodies, FreezingAndFreeingRotationKeepsTheAuthoredMass) {
  // Box2D re-weighs a body by its shape's area when rotation is frozen; the launch
  // strength of a ball must not depend on its size.
  Node* ball = Ball("ball", {0, 0}, 0.25f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetMass(0.4f);
  Run(1);
  rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  Run(1);
  rb->SetConstraints(RigidbodyConstraints2D::None);
  rb->AddForce({0, 0.4f / 0.02f});  // one step of this force: 1 m/s on 0.4 kg
  Run(1);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
