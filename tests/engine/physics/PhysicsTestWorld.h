// A small table for physics tests: a world with its physics, helpers that make balls,
// boxes and flippers, and a component that writes down every report it gets.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes "enter:<other node>", "exit:<other node>", "hit:<other node>" and keeps the hits.
class Recorder : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    log.push_back("hit:" + c.node->name());
    hits.push_back(c);
  }
  void OnTriggerEnter2D(Collider2D* other) override { log.push_back("enter:" + other->node()->name()); }
  void OnTriggerExit2D(Collider2D* other) override { log.push_back("exit:" + other->node()->name()); }
  std::vector<std::string> log;
  std::vector<Collision2D> hits;
};

class PhysicsWorld : public ::testing::Test {
 protected:
  PhysicsWorld() {
    world.CreateScene("Test");
    physics.SetGravity({0, 0});
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Tick(0.02);
  }

  Node* Ball(std::string name, Vec2 at, float radius = 0.25f) {
    Node* n = Node::Create(std::move(name));
    n->SetPosition({at.x, at.y, 0});
    n->AddComponent<Rigidbody2D>();
    n->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return n;
  }

  Node* Box(std::string name, Vec2 at, Vec2 size, bool trigger = false) {
    Node* n = Node::Create(std::move(name));
    n->SetPosition({at.x, at.y, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return n;
  }

  static Vec2 Pos(Node* n) { return {n->position().x, n->position().y}; }
  static Rigidbody2D* Body(Node* n) { return n->GetComponent<Rigidbody2D>(); }

  World world;
  Physics2D& physics = world.Service<Physics2D>();
};

}  // namespace physics_test
