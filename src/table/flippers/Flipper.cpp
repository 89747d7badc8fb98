/*
 * Holds a flipper's normal and widened collider outlines and drives its look and pose. PrepareOnce
 * stores the authored outline and derives the widened one from it; the collider setters call it
 * first, so they also work before Start. They swap whole outlines instead of scaling the current
 * one, so repeated boosts do not add up. Key changes go on to Force, while colour, stretch and
 * direct swings run as tweens, each replacing the one before it.
 */
#include "table/flippers/Flipper.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/flippers/Force.h"
#include "table/flippers/SideField.h"

void Flipper::ReadFields(engine::FieldReader& f) {
  bladeCollider = f.ComponentRef<engine::PolygonCollider2D>("bladeCollider");
  bladeBody = f.ComponentRef<engine::Rigidbody2D>("bladeBody");
  nodeScale = f.NodeRef("nodeScale");
  spriteRendererBase = f.ComponentRef<engine::SpriteRenderer>("spriteRendererBase");
  if (f.Has("spriteRendererAdd")) spriteRendererAdd = f.ComponentRef<engine::SpriteRenderer>("spriteRendererAdd");
  if (f.Has("nodeSlowMotion")) nodeSlowMotion = f.NodeRef("nodeSlowMotion");
  nodePivoteRotate = f.NodeRef("nodePivoteRotate");
  // An empty result leaves sideType as it was.
  if (std::optional<bool> right = flipper_side::ReadIsRight(f, "sideType", "Left", "Right"))
    sideType = *right ? SideFlipper::Right : SideFlipper::Left;
  scaleKoef = f.Float("scaleKoef", scaleKoef);
  scaleKoefCollider = f.Float("scaleKoefCollider", scaleKoefCollider);
  force = f.ComponentRef<::Force>("force");
}

void Flipper::Start() { PrepareOnce(); }

void Flipper::OnDestroy() {
  engine::KillAndReset(seqRotate);
  engine::KillAndReset(seqBody_);
}

void Flipper::PrepareOnce() {
  if (prepared_) return;
  prepared_ = true;
  if (Core* core = Core::Q(); core && core->Data) {
    const int order = core->Data->ordersLayers.ORDER_FLIPPERS;
    if (auto* s = spriteRendererBase.Get()) s->sortingOrder = order;
    if (auto* s = spriteRendererAdd.Get()) s->sortingOrder = order;
  }
  if (engine::PolygonCollider2D* c = bladeCollider.Get()) {
    basePointsCollider = c->points();
    // Computed once from sideType and scaleKoefCollider, so both must be read before this point;
    // later changes to them do not reach the stored outline.
    scalePointsCollider = WidenedPoints(basePointsCollider, sideType, scaleKoefCollider);
  }
}

// Stretches x only, beyond kStretchFrom on the blade's side. For a left flipper and koef 1.04, x =
// 2 becomes 2.08 while x = 0.8 and x = 1 stay. A right flipper points the other way, so -2 becomes
// -2.08.
std::vector<engine::Vec2> Flipper::WidenedPoints(const std::vector<engine::Vec2>& points, SideFlipper side,
                                                 float koef) {
  std::vector<engine::Vec2> out = points;
  for (engine::Vec2& p : out) {
    const bool far = side == SideFlipper::Left ? p.x > kStretchFrom : p.x < -kStretchFrom;
    if (far) p.x *= koef;
  }
  return out;
}

void Flipper::PressedKey(bool isPressed) {
  // Repeated reports of the same state stop here, so Force hears only presses and releases.
  if (isPressed == isPressKey) return;
  isPressKey = isPressed;
  if (::Force* f = force.Get()) f->PressedKey(isPressed);
}

void Flipper::SetColor(const engine::Color& color) {
  for (engine::SpriteRenderer* s : {spriteRendererBase.Get(), spriteRendererAdd.Get()}) {
    if (!s) continue;
    // An older colour tween left running would write to the same sprite and fight with the new
    // one.
    engine::KillTweensOf(s);
    engine::Ref<engine::SpriteRenderer> ref(s);
    engine::DoColor([ref] { return ref ? ref->color : engine::Color::White(); },
                    [ref](const engine::Color& c) {
                      if (ref) ref->color = c;
                    },
                    color, 0.4f, s);
  }
}

void Flipper::SetScaleCollider() {
  PrepareOnce();
  if (engine::PolygonCollider2D* c = bladeCollider.Get()) c->SetPoints(scalePointsCollider);
}

void Flipper::SetNormalCollider() {
  PrepareOnce();
  if (engine::PolygonCollider2D* c = bladeCollider.Get()) c->SetPoints(basePointsCollider);
}

void Flipper::SetScaleView() {
  engine::Node* n = nodeScale.Get();
  if (!n) return;
  engine::KillTweensOf(n);
  // OutBack overshoots, so the blade stretches a little past scaleKoef before it settles.
  engine::DoScaleX(n, scaleKoef, 0.4f)->SetEase(engine::Ease::OutBack);
}

void Flipper::SetNormalView() {
  engine::Node* n = nodeScale.Get();
  if (!n) return;
  engine::KillTweensOf(n);
  // Goes back to a fixed 1, not to a remembered scale, so nodeScale is expected to be authored
  // with an x scale of 1.
  engine::DoScaleX(n, 1.0f, 0.4f)->SetEase(engine::Ease::Linear);
}

void Flipper::SetScale() {
  SetScaleCollider();
  SetScaleView();
}

void Flipper::SetNormal() {
  SetNormalCollider();
  SetNormalView();
}

// The poses of the two sides mirror each other: the left blade turns from -15 to 24 degrees, the
// right one from 15 to -24, a swing of 39 degrees each.
engine::Vec3 Flipper::GetEndAngel() const {
  return sideType == SideFlipper::Left ? engine::Vec3(0, 0, 24) : engine::Vec3(0, 0, -24);
}

engine::Vec3 Flipper::GetStartAngel() const {
  return sideType == SideFlipper::Left ? engine::Vec3(0, 0, -15) : engine::Vec3(0, 0, 15);
}

void Flipper::SetEndPosition() { node()->SetEulerAngles(GetEndAngel()); }
void Flipper::SetStartPosition() { node()->SetEulerAngles(GetStartAngel()); }

void Flipper::positionFlipper(PositionFlipper value) {
  if (value == _positionFlipper) return;
  _positionFlipper = value;
  if (value == PositionFlipper::End) SetEndPosition();
  else SetStartPosition();
}

void Flipper::AnimationUp() {
  // Drops a swing still under way, so that up and down never turn the node at the same time.
  engine::KillAndReset(seqRotate);
  seqRotate = engine::NewSequence();
  seqRotate->Append(engine::DoRotate(node(), GetEndAngel(), 0.1f, engine::RotateMode::Shortest)).SetTarget(node());
}

void Flipper::AnimationDown() {
  engine::KillAndReset(seqRotate);
  seqRotate = engine::NewSequence();
  seqRotate->Append(engine::DoRotate(node(), GetStartAngel(), 0.1f, engine::RotateMode::Shortest)).SetTarget(node());
}

void Flipper::SetSlowMotionRigidBody() {
  engine::Rigidbody2D* body = bladeBody.Get();
  if (!body) return;
  body->SetSimulated(false);
  engine::Ref<engine::Rigidbody2D> ref(body);
  // A new call drops the pending wake-up and starts the wait again: calls at 0 s and 1.5 s bring
  // the blade back at 3.5 s, not at 2 s.
  engine::KillAndReset(seqBody_);
  seqBody_ = engine::NewSequence();
  seqBody_->AppendInterval(2.0f)
      .AppendCallback([ref] {
        if (ref) ref->SetSimulated(true);
      })
      .SetTarget(this);
}
