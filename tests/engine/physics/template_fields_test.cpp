// Physics components built from an object template take their authored fields.
#include <nlohmann/json.hpp>

#include "PhysicsTestWorld.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

TEST_F(PhysicsWorld, TemplateFieldsReachTheComponents) {
  // The JSON names its components by type, so the types are registered before the template is read
  // and built.
  RegisterPhysicsComponents();
  // Stored under the same key that the polygon's "material" field gives, and before the template
  // is instantiated, so that the name can be resolved.
  Resources::Get().Store<PhysicsMaterial2D>("test/physics/bouncy",
                                            std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.1f, 0.7f}));
  auto t = Template::FromJson(nlohmann::json::parse(R"({"template": {
    "name": "table", "children": [
      {"name": "flipper", "position": [1, 0], "layer": 15, "components": [
        {"type": "Rigidbody2D", "mass": 3, "gravityScale": 0, "angularDrag": 0.5, "constraints": ["FreezeRotation"]},
        {"type": "PolygonCollider2D", "points": [[0, -0.1], [1, 0], [0, 0.1]], "material": "test/physics/bouncy"},
        {"type": "HingeJoint2D", "anchor": [0, 0], "useMotor": true, "motor": {"motorSpeed": -1500, "maxMotorTorque": 125000},
         "useLimits": true, "limits": {"min": -24, "max": 15}}]},
      {"name": "ball", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "isBullet": true, "velocity": [1, 2]},
        {"type": "CircleCollider2D", "radius": 0.14, "isTrigger": true, "offset": [0.5, 0]}]},
      {"name": "wall", "components": [{"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [1, 1]], "loop": true, "twoSided": false}]},
      {"name": "cell", "components": [{"type": "BoxCollider2D", "size": [2, 3]}]}]}})"),
                              "test_table.json");
  // Everything below goes through the template and then its root, so a failure has to end the test
  // here.
  ASSERT_TRUE(t);
  Node* root = t->Instantiate();
  ASSERT_TRUE(root);

  Node* flipper = root->Find("flipper");
  auto* rb = flipper->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.5f);
  // The JSON gives a list of names, which has to arrive as a single constraints value.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
  auto* poly = flipper->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(poly->points().size(), 3u);
  // 0.7 is not in the JSON: it is the second value of the stored material, reached through its
  // name.
  EXPECT_FLOAT_EQ(poly->bounciness(), 0.7f);
  auto* hinge = flipper->GetComponent<HingeJoint2D>();
  EXPECT_TRUE(hinge->useMotor());
  // The motor and limits are nested objects, and their whole numbers have to arrive as floats.
  EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, -1500);
  EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 125000);
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().min, -24);
  EXPECT_FLOAT_EQ(hinge->limits().max, 15);

  Node* ball = root->Find("ball");
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->isBullet());
  // Read before anything runs, so this is the authored velocity and not the result of a step.
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->velocity(), Vec2(1, 2));
  auto* circle = ball->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius(), 0.14f);
  EXPECT_TRUE(circle->isTrigger());
  EXPECT_EQ(circle->offset(), Vec2(0.5f, 0));

  auto* edge = root->Find("wall")->GetComponent<EdgeCollider2D>();
  EXPECT_TRUE(edge->loop());
  EXPECT_FALSE(edge->twoSided());
  EXPECT_EQ(root->Find("cell")->GetComponent<BoxCollider2D>()->size(), Vec2(2, 3));

  Run(1);
  // The connection is checked only after the world has run once, while the authored fields above
  // can be read straight after instantiation.
  EXPECT_TRUE(hinge->isConnected());
  // A node without a "layer" is on layer 0. Of the shapes there, only the 2 by 3 box covers the
  // origin: the circle's centre is offset by 0.5 with a radius of 0.14, and the edge has no
  // inside.
  EXPECT_TRUE(physics.OverlapPoint({0, 0}, LayerBit(0)) != nullptr);  // the cell
}

}  // namespace
}  // namespace physics_test
