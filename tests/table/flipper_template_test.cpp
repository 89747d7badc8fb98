// The flipper set as its template authors it: references, motor and stretch numbers,
// sides written as names, and faulty fields reported by file while the rest still loads.
#include <filesystem>

#include "BallFlipperFixture.h"
#include "engine/core/Log.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "table/ball/BallComponents.h"
#include "table/flippers/FlipperComponents.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/TableObjectComponents.h"
#include "support/LogCapture.h"

using namespace ball_flipper_test;

namespace {

// Climbs from this source file's folder to its parent, then goes down into fixtures/table. Moving
// this file to another depth breaks the path.
std::string FixtureRoot() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "table").string();
}

class FlipperTemplate : public BallFlipperTable {
 protected:
  // The component types are registered before any test loads a template, so that the names written
  // there can be resolved. The root is switched last, once the base fixture is set up.
  void SetUp() override {
    BallFlipperTable::SetUp();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterTableObjectComponents();
    RegisterBallComponents();
    RegisterFlipperComponents();
    Resources::Get().SetRoot(FixtureRoot());
  }
  // Resources is shared by the whole test process, so the assets root has to be put back or later
  // tests would look for their files among the fixtures.
  void TearDown() override {
    Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    BallFlipperTable::TearDown();
  }
  Node* Load(const std::string& path) { return Instantiate(Resources::Get().Load<Template>(path)); }
};

}  // namespace

TEST_F(FlipperTemplate, TheAuthoredSetIsWiredAndSwings) {
  Node* n = Load("styles/test/Flippers");
  ASSERT_NE(n, nullptr);
  auto* zone = n->GetComponent<FlipperZone>();
  ASSERT_NE(zone, nullptr);
  // Stops the test here if a reference was left unwired, before the pointers are used below.
  ASSERT_TRUE(zone->leftFlipper && zone->rightFlipper && zone->targetLine && zone->DetectionZone);
  Flipper* left = zone->leftFlipper.Get();
  Flipper* right = zone->rightFlipper.Get();
  EXPECT_EQ(right->sideType, Flipper::SideFlipper::Right);
  EXPECT_EQ(right->force->flipperType, Force::Sides::right);
  // The left flipper authors its own factor and the right one leaves it out, so the pair covers
  // both a read value and a fallback.
  EXPECT_FLOAT_EQ(left->scaleKoefCollider, 1.1f);
  EXPECT_FLOAT_EQ(right->scaleKoefCollider, 1.04f);  // the default
  ASSERT_TRUE(left->force && left->force->hinge);
  EXPECT_FLOAT_EQ(left->force->AbsForce, 1500.0f);
  Steps(15);
  ASSERT_EQ(left->scalePointsCollider.size(), 6u);
  // Points farther than 1 from the hinge are multiplied by the factor, so the tip goes from 1.7 to
  // 1.87, while the point at exactly 1 stays where it is.
  EXPECT_FLOAT_EQ(left->scalePointsCollider[2].x, 1.7f * 1.1f);
  EXPECT_FLOAT_EQ(left->scalePointsCollider[1].x, 1.0f);
  EXPECT_EQ(zone->viewZoneBoostSlowMotion->sortingOrder, data().ordersLayers.ORDER_BACKGROUND_BALL_POINT_VIEW);
  // The sides mirror each other: at rest left is at -30 degrees and right at 30, and holding both
  // keys swaps the signs.
  EXPECT_NEAR(Turn(left), -30, 4);
  EXPECT_NEAR(Turn(right), 30, 4);
  zone->PressedKeyLeft(true);
  zone->PressedKeyRight(true);
  Steps(5);
  EXPECT_NEAR(Turn(left), 30, 4);
  EXPECT_NEAR(Turn(right), -30, 4);
}

TEST_F(FlipperTemplate, TheZoneOverTheFlippersSeesTheBall) {
  Node* n = Load("styles/test/Flippers");
  auto* zone = n->GetComponent<FlipperZone>();
  std::vector<bool> seen;
  // Subscribed before the ball exists, so the first report in the list is really the first one
  // sent.
  zone->DetectionZone->eventDetection.Subscribe([&](bool v) { seen.push_back(v); });
  Node* ballNode = Load("balls/test_ball");
  ASSERT_NE(ballNode, nullptr);
  auto* ball = ballNode->GetComponent<BallController>();
  ballNode->SetPosition({0, -4, 0});
  Steps(1);
  ball->RestartBall();
  std::vector<bool> slow;
  // Subscribed only after the restart, so the list starts with the shot and not with signals from
  // placing the ball.
  ball->eventBallIsAreaSlowMotionBoost.Subscribe([&](bool v) { slow.push_back(v); });
  // The vector is a pull, and the ball flies the opposite way: (0, 1) sends it down.
  ball->ActionForce({0, 1}, 1);  // down the middle, through the slow-motion zone into the flipper zone
  Seconds(1.5);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.front());
  // Entering gives true and leaving gives false. At least two are asked for, not exactly two,
  // because the ball may cross the zone again within the 1.5 seconds.
  ASSERT_GE(slow.size(), 2u);
  EXPECT_EQ(slow[0], true);
  EXPECT_EQ(slow[1], false);
}

TEST_F(FlipperTemplate, FaultySidesAndNumbersAreReportedAndDefaulted) {
  std::vector<std::string> errors;
  // The capture has to be alive before the load, since the faults are logged while the template is
  // being read.
  test_support::LogCapture errorsLog(engine::LogLevel::Error);
  Node* n = Load("styles/test/FlippersBadSide");
  // Copied right after the load, so messages logged by the later steps cannot change the count.
  errors = errorsLog.Texts();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponent<Force>()->flipperType, Force::Sides::left);
  EXPECT_EQ(n->GetComponent<Flipper>()->sideType, Flipper::SideFlipper::Left);
  EXPECT_FLOAT_EQ(n->GetComponent<Flipper>()->scaleKoef, 1.04f);
  // One error for each of the three fields checked above: a fault in one does not stop the others
  // from being read and reported.
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& e : errors) EXPECT_NE(e.find("FlippersBadSide"), std::string::npos) << e;
  Steps(2);  // a flipper with nothing to drive runs quietly
}
