// Physics layers and the collision matrix, and the authored JSON of matrices and materials.
#include <nlohmann/json.hpp>

#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

namespace physics_test {
namespace {

// Each case is a plain function pointer, so its lambda can capture nothing and must reach the
// world through the two arguments.
struct LayerCase {
  const char* name;
  void (*change)(Physics2D& physics, Node* ball);
  friend void PrintTo(const LayerCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.name;
  }
};
class LayerChange : public PhysicsWorld, public ::testing::WithParamInterface<LayerCase> {};

// The ball first settles at floor top 0.5 plus radius 0.25, so y = 0.75. The change then has to
// act on a contact that already exists. Free fall over 30 steps (0.6 s) covers about 1.8 m, which
// takes the ball to about -1.05, well past the -0.5 checked.
TEST_P(LayerChange, LetsARestingBallFallThroughThePerMatrix) {
  physics.SetGravity({0, -10});
  physics.SetLayerCollision(14, 10, false);  // a ball on 14 passes layer-10 things
  Node* floor = Box("floor", {0, 0}, {4, 1});
  floor->SetLayer(10);
  Node* ball = Ball("ball", {0, 1.5f});
  ball->SetLayer(9);
  Run(50);
  ASSERT_NEAR(Pos(ball).y, 0.75f, 0.02);  // resting on the floor
  GetParam().change(physics, ball);
  Run(30);
  EXPECT_LT(Pos(ball).y, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LayerChange,
    ::testing::Values(LayerCase{"BallMovesToAnIgnoredLayer", [](Physics2D&, Node* b) { b->SetLayer(14); }},
                      LayerCase{"MatrixChanges", [](Physics2D& p, Node*) { p.SetLayerCollision(9, 10, false); }},
                      LayerCase{"MatrixLoaded",
                                [](Physics2D& p, Node*) {
                                  // The pair is written [10, 9] although the ball is on 9, so the
                                  // order within a pair must not matter. A failed ASSERT here
                                  // leaves only the lambda; the test body still runs on.
                                  ASSERT_TRUE(p.LoadLayerMatrix(nlohmann::json::parse(R"({"ignore": [[10, 9]]})")));
                                }}),
    test_support::ParamName());

// With no gravity and no velocity the ball stays at the zone's centre, so only the layer changes
// can cause the enter and the exit.
TEST_F(PhysicsWorld, BallBackOnItsLayerHitsAgainAndTriggersFollowTheMatrix) {
  physics.SetLayerCollision(14, 10, false);
  Node* zone = Box("zone", {0, 0}, {1, 1}, true);
  zone->SetLayer(10);
  auto* onZone = zone->AddComponent<Recorder>();
  Node* ball = Ball("ball", {0, 0});
  ball->SetLayer(14);
  Run(2);
  EXPECT_TRUE(onZone->log.empty());
  ball->SetLayer(9);
  Run(1);
  EXPECT_EQ(onZone->log, (std::vector<std::string>{"enter:ball"}));
  ball->SetLayer(14);
  Run(1);
  EXPECT_EQ(onZone->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST(LayerMatrix, AuthoredTableAppliesDefaultThenIgnoreThenCollide) {
  LayerCollisionMatrix m;
  // The pair [1, 1] is in both lists to show which one wins. Layer 31 is the highest used, and -1
  // and 32 lie just outside the range.
  ASSERT_TRUE(
      m.Load(nlohmann::json::parse(R"({"default": false, "ignore": [[1, 1]], "collide": [[9, 9], [9, 31], [1, 1]]})")));
  EXPECT_TRUE(m.Collides(9, 9));
  EXPECT_TRUE(m.Collides(31, 9));
  EXPECT_TRUE(m.Collides(1, 1));  // "collide" comes after "ignore"
  EXPECT_FALSE(m.Collides(9, 10));
  EXPECT_FALSE(m.Collides(0, 0));
  EXPECT_FALSE(m.Collides(-1, 9));
  EXPECT_FALSE(m.Collides(9, 32));
}

struct BadTable {
  const char* json;
  const char* says;
  friend void PrintTo(const BadTable& c, std::ostream* out) {
    auto& os = *out;
    os << c.json;
  }
};
class MalformedLayerMatrix : public ::testing::TestWithParam<BadTable> {};

TEST_P(MalformedLayerMatrix, IsRefusedWithOneLineAndChangesNothing) {
  World world;
  auto& physics = world.Service<Physics2D>();
  physics.SetLayerCollision(3, 4, false);
  // A copy, not a reference, so the comparison after the load can reveal a change. The 3/4 rule
  // set above gives the matrix something to lose.
  const LayerCollisionMatrix before = physics.layerMatrix();
  test_support::LogCapture log(LogLevel::Error);
  EXPECT_FALSE(physics.LoadLayerMatrix(nlohmann::json::parse(GetParam().json), "settings/physics_layers.json"));
  EXPECT_TRUE(physics.layerMatrix() == before);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log.text(0).find("settings/physics_layers.json"), std::string::npos) << log.text(0);
  EXPECT_NE(log.text(0).find(GetParam().says), std::string::npos) << log.text(0);
}

// In the row with 40, a valid "ignore" pair comes before the bad one, so a loader that applied
// entries as it read them would fail the unchanged check.
INSTANTIATE_TEST_SUITE_P(Tables, MalformedLayerMatrix,
                         ::testing::Values(BadTable{R"([1, 2])", "object"},
                                           BadTable{R"({"default": "yes"})", "default"},
                                           BadTable{R"({"ignore": [[1, 2, 3]]})", "pairs"},
                                           BadTable{R"({"ignore": [[1, 2]], "collide": [[9, 40]]})", "40"},
                                           BadTable{R"({"ignore": 5})", "ignore"}));

TEST(MaterialJson, ReadsValuesAndRefusesBadOnes) {
  auto m = ParsePhysicsMaterial2D(nlohmann::json::parse(R"({"friction": 0.1, "bounciness": 0.8, "note": "x"})"));
  ASSERT_TRUE(m);
  EXPECT_FLOAT_EQ(m->friction, 0.1f);
  EXPECT_FLOAT_EQ(m->bounciness, 0.8f);
  auto defaults = ParsePhysicsMaterial2D(nlohmann::json::object());
  ASSERT_TRUE(defaults);
  EXPECT_EQ(*defaults, PhysicsMaterial2D{});

  for (const char* bad : {R"("rubber")", R"({"friction": "high"})", R"({"bounciness": -1})"}) {
    // Declared inside the loop so that a message from one bad input cannot pass for the next.
    std::string error;
    EXPECT_FALSE(ParsePhysicsMaterial2D(nlohmann::json::parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// Each ball falls 1.25 m in 0.5 s and lands at about 5 m/s. Bounciness 0.9 returns about 4.5 m/s,
// and by step 36 (0.72 s) gravity has left about 2.3, still above 2. A much later check would
// fail. The floor's own 0 must not cancel the ball's value.
TEST_F(PhysicsWorld, BouncinessComesFromTheColliderOrItsBody) {
  physics.SetGravity({0, -10});
  Box("floor", {0, 0}, {10, 1})->GetComponent<Collider2D>()->SetMaterial({0.4f, 0});
  Node* own = Ball("own", {-2, 2});
  own->GetComponent<Collider2D>()->SetMaterial({0.4f, 0.9f});
  Node* fromBody = Ball("fromBody", {0, 2});
  Body(fromBody)->SetMaterial({0.4f, 0.9f});
  Node* dead = Ball("dead", {2, 2});
  Run(36);  // just after the first bounce
  EXPECT_GT(Body(own)->velocity().y, 2.0f);
  EXPECT_GT(Body(fromBody)->velocity().y, 2.0f);
  EXPECT_NEAR(Body(dead)->velocity().y, 0, 0.1);
}

}  // namespace
}  // namespace physics_test
