// Physics cost of a table-like world: 200 static colliders, 30 trigger zones, two motor
// flippers and one bullet ball, stepped as the game steps it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

struct Table {
  std::unique_ptr<World> world = std::make_unique<World>();
  Physics2D* physics = nullptr;
  Rigidbody2D* ball = nullptr;
  HingeJoint2D* left = nullptr;
  HingeJoint2D* right = nullptr;
  long long steps = 0;

  explicit Table(float ballSpeed) {
    SetLogQuiet(true);
    world->CreateScene("Table");
    physics = &world->Service<Physics2D>();
    physics->SetGravity({0, -0.3f});

    // Outer wall, wound clockwise so the one-sided chain keeps the ball in.
    Node* wall = Node::Create("wall");
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-1.6f, -2.8f}, {-1.6f, 2.8f}, {1.6f, 2.8f}, {1.6f, -2.8f}});
    edge->SetLoop(true);
    edge->SetTwoSided(false);

    // 199 more static colliders: 119 wall pieces along the sides and 80 posts, bricks and
    // slopes spread over the field with room for the ball between them.
    for (int i = 0; i < 119; ++i) {
      Node* n = Node::Create("wallPiece");
      const int side = i % 3;
      const float t = static_cast<float>(i / 3) / 40.0f;
      if (side == 2) {
        n->SetPosition({-1.5f + 3.0f * t, 2.7f, 0});
      } else {
        n->SetPosition({side == 0 ? -1.55f : 1.55f, -2.6f + 5.2f * t, 0});
        n->SetEulerAngles({0, 0, side == 0 ? -5.0f : 5.0f});
      }
      n->AddComponent<BoxCollider2D>()->SetSize({0.12f, 0.12f});
    }
    for (int i = 0; i < 80; ++i) {
      Node* n = Node::Create("post");
      n->SetPosition({-1.4f + 0.4f * (i % 8), -1.2f + 0.42f * (i / 8), 0});
      n->SetLayer(10);
      if (i % 3 == 0) {
        n->AddComponent<CircleCollider2D>()->SetRadius(0.04f);
      } else if (i % 3 == 1) {
        n->SetEulerAngles({0, 0, 20.0f * (i % 8)});
        n->AddComponent<BoxCollider2D>()->SetSize({0.08f, 0.03f});
      } else {
        n->AddComponent<PolygonCollider2D>()->SetPoints({{-0.04f, 0}, {0.04f, 0}, {0, 0.06f}});
      }
    }
    // 30 trigger zones (colour cells, slow-motion zones).
    for (int i = 0; i < 30; ++i) {
      Node* n = Node::Create("cell");
      n->SetPosition({-1.35f + 0.09f * i, -1.5f + 0.45f * (i % 9), 0});
      auto* c = n->AddComponent<CircleCollider2D>();
      c->SetRadius(0.06f);
      c->SetIsTrigger(true);
    }
    left = Flipper({-0.9f, -2.2f}, false);
    right = Flipper({0.9f, -2.2f}, true);

    Node* b = Node::Create("ball");
    b->SetPosition({0.05f, 1.9f, 0});
    b->SetLayer(9);
    ball = b->AddComponent<Rigidbody2D>();
    ball->SetBullet(true);
    auto* circle = b->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.14f);
    circle->SetMaterial({0.2f, 0.6f});
    ball->SetVelocity({ballSpeed * 0.6f, -ballSpeed * 0.8f});
    world->Tick(0.0);  // starts
    physics->Step();   // builds every shape once
  }

  HingeJoint2D* Flipper(Vec2 at, bool mirrored) {
    Node* n = Node::Create("flipper");
    n->SetPosition({at.x, at.y, 0});
    n->SetLayer(15);
    n->AddComponent<Rigidbody2D>()->SetMass(2);
    const float s = mirrored ? -1.0f : 1.0f;
    n->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0, -0.06f}, {s * 0.7f, -0.02f}, {s * 0.72f, 0}, {s * 0.7f, 0.02f}, {0, 0.06f}, {s * -0.05f, 0}});
    auto* hinge = n->AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-24, 15});
    hinge->SetUseMotor(true);
    return hinge;
  }

  // One game physics step with the flippers driven like the game drives them.
  void Step(float keepSpeed) {
    const bool held = (steps / 25) % 2 == 1;
    left->SetMotor({held ? -1500.0f : 1500.0f, 125000});
    right->SetMotor({held ? 1500.0f : -1500.0f, 125000});
    physics->Step();
    ++steps;
    // Keep the ball lively so every step has contacts to solve.
    const Vec2 v = ball->velocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    if (speed < 0.5f * keepSpeed) {
      const float a = 2.39996f * static_cast<float>(steps);  // a new direction each time
      ball->SetVelocity({keepSpeed * std::cos(a), keepSpeed * std::sin(a)});
    }
  }
};

void BM_PhysicsStep_Table(benchmark::State& state) {
  const float speed = static_cast<float>(state.range(0));
  Table table(speed);
  long long subSteps = 0;
  for (auto _ : state) {
    table.Step(speed);
    subSteps += table.physics->lastSubStepCount();
  }
  state.counters["subSteps"] = benchmark::Counter(static_cast<double>(subSteps), benchmark::Counter::kAvgIterations);
}
// Ball speeds in m/s: a rolling ball, a lively one, a very fast one (finer sub-steps).
BENCHMARK(BM_PhysicsStep_Table)->Arg(2)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAll_Table(benchmark::State& state) {
  Table table(8);
  float x = -1.4f;
  std::size_t found = 0;
  for (auto _ : state) {
    x = x > 1.4f ? -1.4f : x + 0.013f;
    found += table.physics->OverlapPointAll({x, -1.5f}).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapPointAll_Table)->Unit(benchmark::kMicrosecond);

}  // namespace
