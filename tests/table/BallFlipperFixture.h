// A small table for the ball and flipper tests: a fresh data folder, the game's start-up
// object and sound player, slow table gravity, and builders for a ball and for flippers
// made by code the way the ball and flipper templates lay them out.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BallView.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/SoundManager.h"
#include "table/ball/BallController.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/flippers/Force.h"
#include "table/flippers/TargetLine.h"
#include "support/GameWorldTest.h"
#include "support/SoundProbe.h"
#include "support/Stepping.h"

namespace ball_flipper_test {

using namespace engine;

// The layout numbers of the fixtures (world units, as on a real table).
constexpr float kBallRadius = 0.14f;
constexpr float kBladeLength = 1.6f;
constexpr float kSwing = 30.0f;  // hinge limits, degrees either way

class BallFlipperTable : public test_support::GameWorldTest {
 protected:
  BallFlipperTable() : GameWorldTest("blotball-table-", "GAME_SCENE") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    physics().SetGravity(data().VALUE_GRAVITY_NORM);
  }

  Physics2D& physics() { return world_->Service<Physics2D>(); }

  // Physics steps of 0.02 s, one frame each.
  void Steps(int n) { test_support::Frames(*world_, n); }

  SoundManager* StartSound() { return test_support::StartSound(*world_); }
  static int Playing(const SoundManager& s, const SoundManager::SoundNew& slot) {
    return test_support::Playing(s, slot);
  }

  // A ball as the ball template builds it: a bullet body with a circle, a colour
  // overlay, a 3D view child and the controller wired to all of them.
  BallController* MakeBall(Vec2 at) {
    Node* n = Node::Create("ball");
    n->SetLayer(BallController::kLayerBall);
    n->SetPosition({at.x, at.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetBullet(true);
    body->SetMass(1);
    auto* circle = n->AddComponent<CircleCollider2D>();
    circle->SetRadius(kBallRadius);
    auto* base = n->AddComponent<SpriteRenderer>();
    Node* overlay = Node::Create("color", n);
    auto* colour = overlay->AddComponent<SpriteRenderer>();
    Node* view = Node::Create("view3d", n);
    auto* mesh = view->AddComponent<BallView>();
    auto* ball = n->AddComponent<BallController>();
    ball->thisBody = body;
    ball->CircleCollider2D = circle;
    ball->spriteRenderer = base;
    ball->spriteColor = colour;
    ball->trans3DView = view;
    ball->meshView = mesh;
    return ball;
  }

  // A flipper on a hinge at `pivot`: the blade reaches kBladeLength towards the middle of
  // the table (+x for a left flipper, -x for a right one), with hinge limits of ±kSwing.
  Flipper* MakeFlipper(Flipper::SideFlipper side, Vec2 pivot, const std::string& name) {
    const bool left = side == Flipper::SideFlipper::Left;
    const float dir = left ? 1.0f : -1.0f;
    Node* n = Node::Create(name);
    n->SetLayer(BallController::kLayerFlipperWatch);
    n->SetPosition({pivot.x, pivot.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetMass(2);
    body->SetGravityScale(0);
    auto* blade = n->AddComponent<PolygonCollider2D>();
    blade->SetPoints({{-0.2f * dir, 0.14f},
                      {1.0f * dir, 0.09f},
                      {kBladeLength * dir, 0.05f},
                      {kBladeLength * dir, -0.05f},
                      {1.0f * dir, -0.09f},
                      {-0.2f * dir, -0.14f}});
    auto* hinge = n->AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-kSwing, kSwing});
    auto* force = n->AddComponent<Force>();
    force->flipperType = left ? Force::Sides::left : Force::Sides::right;
    Node* viewScale = Node::Create("scale", n);
    auto* spriteBase = viewScale->AddComponent<SpriteRenderer>();
    Node* add = Node::Create("add", viewScale);
    auto* spriteAdd = add->AddComponent<SpriteRenderer>();
    Node* pivotNode = Node::Create("pivot", n);
    auto* flipper = n->AddComponent<Flipper>();
    flipper->sideType = side;
    flipper->bladeBody = body;
    flipper->bladeCollider = blade;
    flipper->nodeScale = viewScale;
    flipper->spriteRendererBase = spriteBase;
    flipper->spriteRendererAdd = spriteAdd;
    flipper->nodePivoteRotate = pivotNode;
    flipper->force = force;
    return flipper;
  }

  // A flipper set with both main flippers low on the table and an aiming line.
  FlipperZone* MakeFlipperZone() {
    Node* n = Node::Create("Flippers");
    auto* zone = n->AddComponent<FlipperZone>();
    zone->leftFlipper = MakeFlipper(Flipper::SideFlipper::Left, {-2.0f, -7.0f}, "left");
    zone->rightFlipper = MakeFlipper(Flipper::SideFlipper::Right, {2.0f, -7.0f}, "right");
    Node* line = Node::Create("targetLine", n);
    Node::Create("sprite", line)->AddComponent<SpriteRenderer>();
    zone->targetLine = line->AddComponent<TargetLine>();
    return zone;
  }

  // The blade's turn in degrees, counter-clockwise positive.
  static float Turn(Flipper* f) { return f->bladeBody->rotation(); }
};

}  // namespace ball_flipper_test
