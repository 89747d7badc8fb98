// A small table for the obstacle tests: a fresh data folder, the game's start-up object,
// a world without gravity (so kicks are easy to measure), a ball made by code the way
// the ball template lays it out, sprites, and a frame clock.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/SoundManager.h"
#include "table/ball/BallController.h"
#include "table/objects/TableObjectComponents.h"
#include "support/GameWorldTest.h"
#include "support/SoundProbe.h"
#include "support/Stepping.h"

namespace objects_test {

using namespace engine;

constexpr float kBallRadius = 0.14f;

// A sprite on a child node, with the given alpha.
inline SpriteRenderer* MakeSprite(Node* parent, const std::string& name, float alpha = 1.0f) {
  Node* n = Node::Create(name, parent);
  auto* s = n->AddComponent<SpriteRenderer>();
  s->color.a = alpha;
  return s;
}

class ObjectsTest : public test_support::GameWorldTest {
 protected:
  ObjectsTest() : GameWorldTest("blotball-objects-", "GAME_SCENE") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    physics().SetGravity({0, 0});
    RegisterTableObjectComponents();
    RegisterPhysicsComponents();
    if (!ComponentRegistry::Has("SpriteRenderer")) ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    if (!ComponentRegistry::Has("ParticleEmitter")) ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
  }

  Physics2D& physics() { return world_->Service<Physics2D>(); }
  const GamesPoints& points() { return data().gamesPoints; }
  const OrdersLayers& orders() { return data().ordersLayers; }
  int Score() { return model().GetValuesIndication(data().typesIndication.INDICATION_SCORE)->GetInt(0); }
  // The left boost's button state ("use" once used for this ball).
  void LeftBoostState(const std::string& state) { model().valueLeftBoost()->SetValue(state, 0); }

  SoundManager* StartSound() { return test_support::StartSound(*world_); }
  static int Playing(const SoundManager& s, const SoundManager::SoundNew& slot) {
    return test_support::Playing(s, slot);
  }

  // A free ball: a bullet body with a circle on the ball's layer.
  BallController* MakeBall(Vec2 at, Vec2 velocity = {0, 0}) {
    Node* n = Node::Create("ball");
    n->SetLayer(BallController::kLayerBall);
    n->SetPosition({at.x, at.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetBullet(true);
    body->SetMass(1);
    body->SetVelocity(velocity);
    auto* circle = n->AddComponent<CircleCollider2D>();
    circle->SetRadius(kBallRadius);
    auto* ball = n->AddComponent<BallController>();
    ball->thisBody = body;
    ball->CircleCollider2D = circle;
    return ball;
  }
  // A moving body that is not a ball.
  Rigidbody2D* MakeStone(Vec2 at, Vec2 velocity) {
    Node* n = Node::Create("stone");
    n->SetPosition({at.x, at.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetVelocity(velocity);
    n->AddComponent<CircleCollider2D>()->SetRadius(kBallRadius);
    return body;
  }
  static Rigidbody2D* Body(BallController* b) { return b->thisBody.Get(); }
  static Vec2 Velocity(BallController* b) { return b->thisBody->velocity(); }

  static SpriteRenderer* Sprite(Node* parent, const std::string& name, float alpha = 1.0f);

  // A template from tests/fixtures/table.
  static std::shared_ptr<Template> Fixture(const std::string& name) {
    const std::string file = std::string(BLOTBALL_ASSETS_DIR) + "/../tests/fixtures/table/" + name;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
    return Template::Parse(doc, file);
  }
};

inline SpriteRenderer* ObjectsTest::Sprite(Node* parent, const std::string& name, float alpha) {
  return MakeSprite(parent, name, alpha);
}

}  // namespace objects_test
