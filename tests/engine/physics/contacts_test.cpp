// Contact reports: collision enters with their geometry, trigger enters and exits,
// reports caused by switching things off, and changes made inside a report.
#include <cmath>

#include "PhysicsTestWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/ParamName.h"

namespace physics_test {
namespace {

using Contacts = PhysicsWorld;

TEST_F(Contacts, BallDroppedOnABoxHitsItOnceFromAbove) {
  physics.SetGravity({0, -10});
  Node* floor = Box("floor", {0, 0}, {4, 1});  // top at y = 0.5
  Node* ball = Node::Create("ball");
  ball->SetPosition({0.1f, 2.5f, 0});
  ball->AddComponent<Rigidbody2D>();
  Node* shape = Node::Create("shape", ball);  // the collider sits on a child of the body
  shape->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* onBody = ball->AddComponent<Recorder>();
  auto* onShape = shape->AddComponent<Recorder>();
  auto* onFloor = floor->AddComponent<Recorder>();

  Run(100);

  ASSERT_EQ(onBody->hits.size(), 1u);
  ASSERT_EQ(onShape->hits.size(), 1u);
  ASSERT_EQ(onFloor->hits.size(), 1u);
  const float expectedSpeed = std::sqrt(2 * 10 * 1.75f);  // fell 1.75 m
  const Collision2D& b = onBody->hits[0];
  EXPECT_NEAR(b.normal.x, 0, 1e-4);
  EXPECT_NEAR(b.normal.y, 1, 1e-4);
  EXPECT_NEAR(b.point.x, 0.1f, 0.02);
  EXPECT_NEAR(b.point.y, 0.5f, 0.02);
  EXPECT_NEAR(b.relativeVelocity.y, expectedSpeed, 0.05 * expectedSpeed);  // the floor rushes up at the ball
  EXPECT_NEAR(b.relativeSpeed, expectedSpeed, 0.05 * expectedSpeed);
  EXPECT_EQ(b.node->name(), "floor");
  EXPECT_EQ(b.rigidbody, nullptr);
  EXPECT_EQ(b.ownCollider, shape->GetComponent<Collider2D>());
  EXPECT_EQ(b.ownRigidbody, Body(ball));

  const Collision2D& f = onFloor->hits[0];
  EXPECT_NEAR(f.normal.y, -1, 1e-4);
  EXPECT_NEAR(f.relativeVelocity.y, -b.relativeVelocity.y, 1e-4);
  EXPECT_EQ(f.node, shape);
  EXPECT_EQ(f.rigidbody, Body(ball));
  EXPECT_EQ(f.ownRigidbody, nullptr);

  // The ball came to rest on the floor and its node followed the body.
  EXPECT_NEAR(Pos(ball).y, 0.75f, 0.02);
  EXPECT_NEAR(Body(ball)->velocity().y, 0, 0.05);
}

TEST_F(Contacts, KickingAlongMinusTheNormalPushesTheOtherAway) {
  Node* bumper = Node::Create("bumper");
  bumper->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* rec = bumper->AddComponent<Recorder>();
  Node* ball = Ball("ball", {-2, 0});
  Body(ball)->SetVelocity({3, 0});
  for (int i = 0; i < 50 && rec->hits.empty(); ++i) Run(1);
  ASSERT_EQ(rec->hits.size(), 1u);
  const Collision2D& c = rec->hits[0];
  c.rigidbody->SetVelocity({0, 0});
  c.rigidbody->AddForce(-c.normal * 100.0f);
  Run(1);
  EXPECT_LT(Body(ball)->velocity().x, -1.0f);
}

struct CrossingCase {
  float speed;
  friend void PrintTo(const CrossingCase& c, std::ostream* out) {
    auto& os = *out;
    os << "speed " << c.speed;
  }
};
class SensorCrossing : public PhysicsWorld, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(SensorCrossing, ReportsOneEnterThenOneExitOnBothSides) {
  Node* sensor = Box("sensor", {0, 0}, {0.2f, 1}, true);
  auto* onSensor = sensor->AddComponent<Recorder>();
  Node* ball = Ball("ball", {-2, 0});
  auto* onBall = ball->AddComponent<Recorder>();
  Body(ball)->SetBullet(true);
  Body(ball)->SetVelocity({GetParam().speed, 0});
  Run(static_cast<int>(4.0f / GetParam().speed / 0.02f) + 2);
  EXPECT_EQ(onSensor->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
  EXPECT_EQ(onBall->log, (std::vector<std::string>{"enter:sensor", "exit:sensor"}));
  EXPECT_TRUE(onBall->hits.empty());
  EXPECT_NEAR(Body(ball)->velocity().x, GetParam().speed, 1e-3);  // a trigger stops nothing
  EXPECT_GT(Pos(ball).x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SensorCrossing, ::testing::Values(CrossingCase{2}, CrossingCase{30}));

// The ball lies inside a sensor; each case takes one of them out of the world.
struct RemovalCase {
  const char* name;
  void (*remove)(Node* ball, Node* sensor);
  bool ballHears;  // the ball's own components get the exit
  bool atOnce;     // before the next frame
  friend void PrintTo(const RemovalCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.name;
  }
};

class TriggerRemoval : public PhysicsWorld, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemoval, GivesTriggerExit) {
  Node* sensor = Box("sensor", {0, 0}, {1, 1}, true);
  auto* onSensor = sensor->AddComponent<Recorder>();
  Node* ball = Ball("ball", {0, 0});
  auto* onBall = ball->AddComponent<Recorder>();
  Run(1);
  ASSERT_EQ(onSensor->log, (std::vector<std::string>{"enter:ball"}));

  GetParam().remove(ball, sensor);
  if (!GetParam().atOnce) Run(1);
  EXPECT_EQ(onSensor->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
  if (GetParam().ballHears) {
    EXPECT_EQ(onBall->log, (std::vector<std::string>{"enter:sensor", "exit:sensor"}));
  }
  Run(2);
  EXPECT_EQ(onSensor->log.size(), 2u);  // nothing more once out
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemoval,
    ::testing::Values(RemovalCase{"SensorDisabled",
                                  [](Node*, Node* s) { s->GetComponent<Collider2D>()->SetEnabled(false); }, true, true},
                      RemovalCase{"BallColliderDisabled",
                                  [](Node* b, Node*) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true, true},
                      RemovalCase{"BallNotSimulated",
                                  [](Node* b, Node*) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true,
                                  true},
                      RemovalCase{"BallDeactivated", [](Node* b, Node*) { b->SetActive(false); }, false, true},
                      RemovalCase{"BallDestroyed", [](Node* b, Node*) { b->Destroy(); }, false, false},
                      RemovalCase{"BallBodyDestroyed",
                                  [](Node* b, Node*) { b->GetComponent<Rigidbody2D>()->Destroy(); }, true, false}),
    test_support::ParamName());

TEST_F(Contacts, ReactivatedBallEntersTheSensorAgain) {
  Node* sensor = Box("sensor", {0, 0}, {1, 1}, true);
  auto* onSensor = sensor->AddComponent<Recorder>();
  Node* ball = Ball("ball", {0, 0});
  Run(1);
  ball->SetActive(false);
  Run(1);
  ball->SetActive(true);
  Run(1);
  EXPECT_EQ(onSensor->log, (std::vector<std::string>{"enter:ball", "exit:ball", "enter:ball"}));
}

TEST_F(Contacts, ShrinkingTriggerReportsOnlyWhenItStopsOverlapping) {
  // Like a laser beam pulled back by scaling its node: a shape rebuilt while it still
  // overlaps must not report a fresh exit and enter.
  Node* beam = Box("beam", {0, 0}, {0.4f, 2}, true);
  auto* onBeam = beam->AddComponent<Recorder>();
  Ball("ball", {0, 0.5f}, 0.1f);
  Run(1);
  for (float s = 1.0f; s >= 0.45f; s -= 0.05f) {
    beam->SetLocalScale({1, s, 1});
    Run(1);
  }
  EXPECT_EQ(onBeam->log, (std::vector<std::string>{"enter:ball"}));
  beam->SetLocalScale({1, 0, 1});
  Run(1);
  EXPECT_EQ(onBeam->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
  beam->SetLocalScale({1, 1, 1});
  Run(1);
  EXPECT_EQ(onBeam->log, (std::vector<std::string>{"enter:ball", "exit:ball", "enter:ball"}));
}

TEST_F(Contacts, TriggerMadeOfManyPiecesReportsOnce) {
  // A concave zone is several Box2D shapes; the ball overlapping two of them is still one
  // entry and one exit.
  Node* zone = Node::Create("zone");
  auto* poly = zone->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}});
  poly->SetIsTrigger(true);
  physics.SyncNow();
  ASSERT_GT(poly->shapeCount(), 1);
  auto* onZone = zone->AddComponent<Recorder>();
  Node* ball = Ball("ball", {-3, -0.5f});
  Body(ball)->SetVelocity({3, 0});
  Run(150);
  EXPECT_EQ(onZone->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST_F(Contacts, SolidTurnedTriggerLetsTheBallThroughAndReportsItsEntry) {
  physics.SetGravity({0, -10});
  Node* brick = Box("brick", {0, 0}, {2, 0.5f});
  auto* onBrick = brick->AddComponent<Recorder>();
  Node* ball = Ball("ball", {0, 1});
  Run(40);
  ASSERT_EQ(onBrick->log, (std::vector<std::string>{"hit:ball"}));
  EXPECT_GT(Pos(ball).y, 0.4f);
  brick->GetComponent<Collider2D>()->SetIsTrigger(true);
  Run(40);
  EXPECT_LT(Pos(ball).y, -1.0f);
  EXPECT_EQ(onBrick->log, (std::vector<std::string>{"hit:ball", "enter:ball", "exit:ball"}));
}

// Destroys or disables something from inside its report.
class Wrecker : public Component {
 public:
  enum class Act { DestroyOwnNode, DestroyOtherNode, DisableOwnCollider, DeactivateOther };
  explicit Wrecker(Act act) : act_(act) {}
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++calls;
    switch (act_) {
      case Act::DestroyOwnNode: node()->Destroy(); break;
      case Act::DestroyOtherNode: c.node->Destroy(); break;
      case Act::DisableOwnCollider: c.ownCollider->SetEnabled(false); break;
      case Act::DeactivateOther: c.node->SetActive(false); break;
    }
  }
  int calls = 0;

 private:
  Act act_;
};

class HitCounter : public Component {
 public:
  explicit HitCounter(int* hits) : hits_(hits) {}
  void OnCollisionEnter2D(const Collision2D&) override { ++*hits_; }

 private:
  int* hits_;
};

struct WreckCase {
  const char* name;
  Wrecker::Act act;
  bool insideFrame;  // through World::Tick, where destruction waits for the frame's end
  int wallReports;   // the ball's change may silence the wall's own report
  friend void PrintTo(const WreckCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.name;
  }
};
class ChangesInsideAReport : public PhysicsWorld, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(ChangesInsideAReport, AreSafe) {
  // The ball is older, so its report comes first and the wall's follows it.
  Node* ball = Ball("ball", {-1, 0});
  Body(ball)->SetVelocity({5, 0});
  ball->AddComponent<Wrecker>(GetParam().act);
  ball->AddComponent<Recorder>();
  Node* wall = Box("wall", {0, 0}, {0.2f, 2});
  int wallHits = 0;  // counted outside the wall, which may be gone by the end
  wall->AddComponent<HitCounter>(&wallHits);
  for (int i = 0; i < 30; ++i) {
    if (GetParam().insideFrame) world.Tick(0.02);
    else physics.Step();
  }
  EXPECT_EQ(wallHits, GetParam().wallReports);
  world.Tick(0.02);
  // Whatever is left still steps and answers queries.
  physics.OverlapPointAll({0, 0});
  Run(5);
}

INSTANTIATE_TEST_SUITE_P(Acts, ChangesInsideAReport,
                         // In a frame destruction waits for its end, so both parties still hear; outside one
                         // the destroyed party is gone at once and its partner's report is dropped.
                         ::testing::Values(WreckCase{"DestroyOwnNodeInFrame", Wrecker::Act::DestroyOwnNode, true, 1},
                                           WreckCase{"DestroyOwnNodeNow", Wrecker::Act::DestroyOwnNode, false, 0},
                                           WreckCase{"DestroyOtherNodeInFrame", Wrecker::Act::DestroyOtherNode, true,
                                                     1},
                                           WreckCase{"DestroyOtherNodeNow", Wrecker::Act::DestroyOtherNode, false, 0},
                                           WreckCase{"DisableOwnCollider", Wrecker::Act::DisableOwnCollider, true, 1},
                                           WreckCase{"DeactivateOther", Wrecker::Act::DeactivateOther, true, 0}),
                         test_support::ParamName());

TEST_F(Contacts, OwnDestructionInsideTheReportRemovesTheBody) {
  Node* ball = Ball("ball", {-1, 0});
  Body(ball)->SetVelocity({5, 0});
  auto* wrecker = ball->AddComponent<Wrecker>(Wrecker::Act::DestroyOwnNode);
  Ref<Node> ref(ball);
  Box("wall", {0, 0}, {0.2f, 2});
  for (int i = 0; i < 30 && ref; ++i) physics.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 1u);
  (void)wrecker;
}

}  // namespace
}  // namespace physics_test
