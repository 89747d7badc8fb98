/*
 * Runs the ball: its body, its paint, its look and the contacts it reports. Each frame it turns
 * the 3D view with the body's velocity and samples the paint under its centre, while physics
 * callbacks turn contacts into events for the table. The ball is either frozen or in play; a
 * launch through AddActionForce works only from the frozen state, and RestartBall, ShowBall and
 * HideBall freeze it again. Paint is kept as a list of colours, the first three of which fill the
 * view's colour slots. Start subscribes to the model's indications and OnDestroy must undo exactly
 * those subscriptions.
 */
#include "table/ball/BallController.h"

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BallView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "table/ball/BallMaterial.h"
#include "table/ball/DetectionWallSound.h"
#include "table/cells/Bolt.h"
#include "table/cells/ClippingGroup.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/flippers/ColliderBoost.h"

namespace {

// "_Color_1".. and "_Color_1_power".. of slot 0..2.
const char* const kSlotColor[3] = {"_Color_1", "_Color_2", "_Color_3"};
const char* const kSlotPower[3] = {"_Color_1_power", "_Color_2_power", "_Color_3_power"};
// Strength each slot shows at full paint.
constexpr float kSlotFullPower[3] = {1.0f, 0.6f, 0.3f};

// A layer mask authored as a number (bits) or a list of layer indices.
std::uint32_t ReadLayerMask(engine::FieldReader& f, std::string_view name, std::uint32_t def) {
  // An absent field keeps the default, while an authored empty list gives 0, which names no layer
  // at all.
  const nlohmann::json* raw = f.Raw(name);
  if (!raw) return def;
  if (raw->is_number_integer() || raw->is_number_unsigned()) return static_cast<std::uint32_t>(f.Int(name, 0));
  std::uint32_t mask = 0;
  for (int layer : f.IntList(name)) {
    // A bad index is reported and skipped, so the other layers in the list still count.
    if (layer < 0 || layer >= engine::kPhysicsLayerCount) {
      f.Error(name, "layer " + std::to_string(layer) + " is outside 0..31");
      continue;
    }
    mask |= engine::LayerBit(layer);
  }
  return mask;
}

// The sprite that draws a blot's collider: on its node, else below it, else above it.
engine::SpriteRenderer* SpriteOfCollider(engine::Collider2D* c) {
  engine::Node* n = c->node();
  if (auto* s = n->GetComponent<engine::SpriteRenderer>()) return s;
  if (auto* s = n->GetComponentInChildren<engine::SpriteRenderer>(true)) return s;
  return n->GetComponentInParent<engine::SpriteRenderer>();
}

}  // namespace

// ---- fields and life cycle ----

void BallController::ReadFields(engine::FieldReader& f) {
  spriteRenderer = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer");
  CircleCollider2D = f.ComponentRef<engine::CircleCollider2D>("CircleCollider2D");
  if (f.Has("DetectionWallSound")) DetectionWallSound = f.ComponentRef<::DetectionWallSound>("DetectionWallSound");
  thisBody = f.ComponentRef<engine::Rigidbody2D>("thisBody");
  spriteColor = f.ComponentRef<engine::SpriteRenderer>("spriteColor");
  if (f.Has("spriteOurLine")) spriteOurLine = f.ComponentRef<engine::SpriteRenderer>("spriteOurLine");
  trans3DView = f.NodeRef("trans3DView");
  meshView = f.ComponentRef<engine::BallView>("meshView");
  if (f.Has("winParticles")) winParticles = f.ComponentRef<engine::ParticleEmitter>("winParticles");
  // The member's present value is the default, so a number left out of the template keeps what the
  // class declares.
  ABS_FORCE = f.Float("ABS_FORCE", ABS_FORCE);
  NeedLayer = ReadLayerMask(f, "NeedLayer", NeedLayer);
  NeedLayerMask = ReadLayerMask(f, "NeedLayerMask", NeedLayerMask);
  speed_ball_rotate = f.Float("speed_ball_rotate", speed_ball_rotate);
}

void BallController::Start() {
  // Fill in what the resource left out from the ball's own node.
  if (!thisBody) thisBody = node()->GetComponent<engine::Rigidbody2D>();
  if (!CircleCollider2D) CircleCollider2D = node()->GetComponent<engine::CircleCollider2D>();
  if (!meshView) meshView = node()->GetComponentInChildren<engine::BallView>(true);
  // Needs meshView resolved first. The result can be the ball's own node, a case Set3DViewVisible
  // handles apart.
  if (!trans3DView && meshView) trans3DView = meshView->node();

  Model* model = GameModel();
  DataGameDefines* data = GameData();
  if (!model || !data) return;
  if (const TypeIndicationValue* t = data->typesIndication.INDICATION_BALL_CURRENT) {
    // Remembered so that OnDestroy removes only what was really registered; an early return above
    // leaves both flags false.
    listening_ = true;
    model->SetListerIndicationValue(t, this, &BallController::callBackFunction);
  }
  if (model->current_style() == "neon") {
    if (const TypeIndicationValue* t = data->typesIndication.INDICATION_BOOST_LEFT) {
      listeningLeftBoost_ = true;
      model->SetListerIndicationValue(t, this, &BallController::callback_LEFT_BOOST);
    }
  }
}

void BallController::OnDestroy() {
  // The sequences call back into the ball's node and outline, so they are stopped before anything
  // else is torn down.
  engine::KillAndReset(seqLayer_);
  engine::KillAndReset(seqOutline_);
  Core* core = Core::Registered();
  if (!core || !core->Model || !core->Data) return;
  // At shutdown the core can be gone before the ball; then there is no list left to leave.
  if (listening_)
    core->Model->SetListerIndicationValueRemove(core->Data->typesIndication.INDICATION_BALL_CURRENT,
                                                static_cast<const void*>(this));
  if (listeningLeftBoost_)
    core->Model->SetListerIndicationValueRemove(core->Data->typesIndication.INDICATION_BOOST_LEFT,
                                                static_cast<const void*>(this));
  listening_ = listeningLeftBoost_ = false;
}

void BallController::callBackFunction(ValuesIndication*) {
  Model* model = GameModel();
  engine::BallView* view = meshView.Get();
  if (!model || !view) return;
  // A fresh copy: the paint on the old look goes with it.
  UseBallMaterialLoader();
  // Every shop ball ships a material: a missing one is reported, and the view keeps its look.
  if (auto material = engine::Resources::Get().Load<BallMaterial>(model->MaterialBallCurrentPath()))
    BallMaterial(*material).ApplyTo(*view);
}

// Only listened to in neon, where the left boost is the super ball: the look is on while
// that boost is in use ("use") and goes when the boost is made ready for the next ball.
void BallController::callback_LEFT_BOOST(ValuesIndication* value) {
  // Any string other than "use" turns the look off; a null value changes nothing, and repeats are
  // dropped inside isSuperBall.
  if (value) isSuperBall(value->GetString(0) == "use");
}

// ---- per frame ----

void BallController::Update() {
  SpinView(static_cast<float>(world().time().delta));
  PickUpPaint();
}

// Rolls the view by velocity times speed_ball_rotate times dt, in degrees. With v.x = 2, a rotate
// speed of 90 and dt = 0.1 the view turns 18 degrees about the up axis. Only the view turns; the
// body's own rotation is not touched.
void BallController::SpinView(float dt) {
  engine::Rigidbody2D* body = thisBody.Get();
  engine::Node* view = trans3DView.Get();
  if (!body || !view || dt <= 0) return;
  const engine::Vec2 v = body->velocity();
  const float s = speed_ball_rotate;
  // The view looks down -z with z towards the viewer, so turning by +vx about the up axis
  // and by -vy about the right axis carries the side facing the viewer along with the ball.
  const engine::Quat q1 = glm::angleAxis(glm::radians(v.x * s * dt), engine::Vec3(0, 1, 0));
  const engine::Quat q2 = glm::angleAxis(glm::radians(-v.y * s * dt), engine::Vec3(1, 0, 0));
  // The new turn multiplies from the left, so it acts about the parent's axes however the ball is
  // already turned. Normalizing keeps rounding errors from building up over many frames.
  view->SetLocalRotation(glm::normalize((q1 * q2) * view->localRotation()));
}

// Takes the colour of the topmost visible blot under the ball's centre. The ball's radius plays no
// part: a blot touched only by the rim is not picked up.
void BallController::PickUpPaint() {
  auto* physics = world().FindService<engine::Physics2D>();
  if (!physics || NeedLayer == 0) return;
  const engine::Vec3 p = node()->position();
  const engine::Vec2 at{p.x, p.y};
  std::vector<engine::Collider2D*> blots = physics->OverlapPointAll(at, NeedLayer);
  if (blots.empty()) return;
  std::vector<engine::Collider2D*> masks =
      NeedLayerMask ? physics->OverlapPointAll(at, NeedLayerMask) : std::vector<engine::Collider2D*>{};

  // The drawing order of a blot where the ball is, or nothing when its mask is not here.
  auto visibleOrder = [&](engine::Collider2D* hit, engine::SpriteRenderer* sprite) -> std::optional<int> {
    if (!sprite) return std::nullopt;
    Bolt* bolt = hit->node()->GetComponentInParent<Bolt>();
    ClippingGroup* group = bolt ? bolt->clippingGroup.Get() : nullptr;
    // A blot without a clipping group is visible wherever its collider is. One with a group counts
    // only if that same group's mask collider also covers the point, so with NeedLayerMask 0
    // clipped blots are not picked up.
    if (!group) return sprite->sortingOrder;
    for (engine::Collider2D* m : masks)
      if (m && m->node()->GetComponent<ClippingGroup>() == group) return sprite->sortingOrder;
    return std::nullopt;
  };

  // The null candidate, not the 0 in best, marks that nothing was found yet, so a first blot of
  // order -3 is still accepted. For orders 5, 9, 9 the second hit wins.
  engine::SpriteRenderer* candidate = nullptr;
  int best = 0;
  for (engine::Collider2D* hit : blots) {
    if (!hit) continue;
    engine::SpriteRenderer* sprite = SpriteOfCollider(hit);
    std::optional<int> order = visibleOrder(hit, sprite);
    // Ties keep the earlier hit.
    if (order && (!candidate || *order > best)) {
      candidate = sprite;
      best = *order;
    }
  }
  // The alpha test comes after the choice: a top blot that is too faint ends the search, and the
  // blot below it is not used instead.
  if (!candidate || !(candidate->color.a > kPaintAlphaMin)) return;
  colorBall = candidate->color;
  isAreaBolt = true;
  // Sent on every frame spent over paint, not just on entry, so handlers must stand repeated calls
  // with the same colour.
  eventBallInAreaBolt.Invoke(true, colorBall);
  // Set after the event, so the flag ends true even if a handler wiped the paint with
  // isPaintBall(false).
  _isPaintBall = true;
}

// ---- contacts ----

void BallController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Node* other = collision.node;
  if (!other) return;
  if (other->CompareTag("Dead")) {
    Model* model = GameModel();
    // Outside a running round the pit is ignored, so a ball touching it then cannot report a loss.
    if (model && model->isPlayRound) eventBallInAreaDeadPit.Invoke();
  }
  // Tested apart from the tag, so one contact can raise both events. The speed must exceed
  // kHardHitSpeed; an equal speed does not count.
  if (other->layer() == kLayerHardHit && collision.relativeSpeed > kHardHitSpeed) eventBallAction.Invoke();
}

void BallController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  if (auto* detection = other->node()->GetComponent<ColliderDetectionColorCell>()) {
    ColorCell* cell = detection->colorCell.Get();
    // A cell already taken raises nothing. The return below means a node that also carries a
    // ColliderBoost is treated as a cell only.
    if (cell && !cell->isTake) eventBallInAreaColorCell.Invoke(cell);
    return;
  }
  if (other->node()->GetComponent<ColliderBoost>()) {
    // Entries are counted per zone collider and only the step from 0 to 1 is reported. If a zone
    // reports two entries, the count goes 1, 2 with one event, and the exits take it 1, 0 with one
    // more.
    if (boostZones_[other->InstanceId()]++ == 0) EventColliderBoost(true);
  }
}

void BallController::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->node()->GetComponent<ColliderBoost>()) return;
  // RestartBall empties this map, so an exit that arrives after a restart finds no count and must
  // not send a second event.
  auto it = boostZones_.find(other->InstanceId());
  if (it == boostZones_.end()) return;  // an exit without its entry (the zone came and went)
  if (--it->second > 0) return;
  boostZones_.erase(it);
  EventColliderBoost(false);
}

void BallController::EventColliderBoost(bool flag) {
  // Stored before the event goes out, so handlers that read isAreaSlowMotion see the new state.
  isAreaSlowMotion = flag;
  eventBallIsAreaSlowMotionBoost.Invoke(flag);
}

// ---- painting ----

bool BallController::SameColor(const engine::Color& a, const engine::Color& b) {
  // Compares the squared distance over all four channels; 1e-10 means a distance of 0.00001. One
  // 8-bit step, 1/255, gives about 0.000015 squared and so counts as another colour. Alpha counts
  // too.
  const engine::Vec4 d{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
  return glm::dot(d, d) < 1e-10f;
}

bool BallController::HasBolt(const engine::Color& c) const {
  for (const engine::Color& b : listBolts)
    if (SameColor(b, c)) return true;
  return false;
}

void BallController::SetPaintStrength(int slot, float power) {
  // The slot indexes a three-entry table without a check, so callers must pass 0 to 2.
  if (engine::BallView* view = meshView.Get()) view->SetMaterialFloat(kSlotPower[slot], power);
}

void BallController::AddColorTOBoltBall(const engine::Color& c) {
  // Added before counting, so the new size picks the slot: the second colour gives n = 2, slot 1
  // and strength 0.6. A fourth colour is still remembered, so HasBolt knows it, but it gets no
  // slot.
  listBolts.push_back(c);
  const std::size_t n = listBolts.size();
  if (n > 3) return;
  const int slot = static_cast<int>(n) - 1;
  if (engine::BallView* view = meshView.Get()) view->SetMaterialColor(kSlotColor[slot], c);
  SetPaintStrength(slot, kSlotFullPower[slot]);
}

void BallController::ColorBall(const engine::Color& c) {
  _isPaintBall = true;
  colorBall = c;
  // A colour already on the ball becomes the current one without taking another slot.
  if (!HasBolt(c)) AddColorTOBoltBall(c);
}

void BallController::SetColorByLine(const engine::Color& c) {
  if (!HasBolt(c)) AddColorTOBoltBall(c);
  // At least 1 here, since the step above adds a missing colour. The count picks the slot whose
  // strength follows the alpha: with two colours and alpha 0.5, slot 1 shows 0.5 * 0.6 = 0.3 and
  // the overlay gets alpha 0.4.
  const std::size_t n = listBolts.size();
  if (n > 2) SetPaintStrength(2, c.a * kSlotFullPower[2]);
  else if (n == 2) SetPaintStrength(1, c.a * kSlotFullPower[1]);
  else if (n == 1) SetPaintStrength(0, c.a * kSlotFullPower[0]);
  SetOverlayColor({c.r, c.g, c.b, c.a * 0.8f});
}

void BallController::isPaintBall(bool value) {
  _isPaintBall = value;
  // Setting true only raises the flag. Setting false also forgets the colours and zeroes the
  // strengths; the slot colours stay in the view until new paint overwrites them.
  if (value) return;
  listBolts.clear();
  for (int slot = 0; slot < 3; ++slot) SetPaintStrength(slot, 0);
  SetOverlayColor({1, 1, 1, 0});
}

void BallController::SetOverlayColor(const engine::Color& c) {
  if (engine::SpriteRenderer* s = spriteColor.Get()) s->color = c;
}

// ---- views ----

int BallController::OrderBase() const {
  DataGameDefines* data = GameData();
  return data ? data->ordersLayers.ORDER_BALL : 0;
}

void BallController::SetOrders(int baseOrder) {
  // Body, colour overlay and outline take three orders in a row, for example 10, 11 and 12, so the
  // overlay covers the body and the outline lies on top.
  if (auto* s = spriteRenderer.Get()) s->sortingOrder = baseOrder;
  if (auto* s = spriteColor.Get()) s->sortingOrder = baseOrder + 1;
  if (auto* s = spriteOurLine.Get()) s->sortingOrder = baseOrder + 2;
}

void BallController::SetBallBridge(bool isOnBridge) {
  DataGameDefines* data = GameData();
  if (!data) return;
  SetOrders(isOnBridge ? data->ordersLayers.ORDER_BALL_TUNEL : data->ordersLayers.ORDER_BALL);
}

void BallController::IsView(bool value) {
  if (auto* s = spriteRenderer.Get()) s->SetEnabled(value);
  if (auto* s = spriteColor.Get()) s->SetEnabled(value);
  // The collider goes with the sprites, so a hidden ball touches nothing. The 3D view is not
  // covered here; callers pair this with Set3DViewVisible.
  if (auto* c = CircleCollider2D.Get()) c->SetEnabled(value);
}

void BallController::Set3DViewVisible(bool on) {
  engine::Node* view = trans3DView.Get();
  // A view authored on the ball's own node is switched by its component, not by the node.
  if (view && view != node()) view->SetActive(on);
  else if (engine::BallView* mesh = meshView.Get()) mesh->SetEnabled(on);
}

void BallController::isSuperBall(bool value) {
  // Without this a repeated "use" would restart the pulse from its beginning.
  if (value == _isSuperBall) return;
  _isSuperBall = value;
  engine::SpriteRenderer* outline = spriteOurLine.Get();
  if (!outline) return;
  // The tweens can outlive the renderer, so they hold a Ref and test it on each access instead of
  // keeping the raw pointer.
  engine::Ref<engine::SpriteRenderer> ref(outline);
  auto getter = [ref] { return ref ? ref->color : engine::Color::Clear(); };
  auto setter = [ref](const engine::Color& c) {
    if (ref) ref->color = c;
  };
  // Earlier fades must stop first, or two tweens would write the same alpha. This also drops a
  // pending switch-off when the look returns within the 0.2 second fade-out.
  engine::KillTweensOf(outline);
  engine::KillAndReset(seqOutline_);
  if (value) {
    outline->SetEnabled(true);
    seqOutline_ = engine::NewSequence();
    // Pulses until stopped: one second to alpha 0.5, one second to 0.1, then again.
    seqOutline_->Append(engine::DoFade(getter, setter, 0.5f, 1.0f, outline)->SetEase(engine::Ease::OutCubic))
        .Append(engine::DoFade(getter, setter, 0.1f, 1.0f, outline)->SetEase(engine::Ease::InCubic))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(outline);
  } else {
    seqOutline_ = engine::NewSequence();
    // The renderer is disabled only once the fade has ended; doing it at once would hide the fade.
    seqOutline_->Append(engine::DoFade(getter, setter, 0.0f, 0.2f, outline)->SetEase(engine::Ease::InCubic))
        .AppendCallback([ref] {
          if (ref) ref->SetEnabled(false);
        })
        .SetTarget(outline);
  }
}

// ---- body ----

void BallController::IsEnableGravitation(bool value) {
  isEnableGravitation = value;
  engine::Rigidbody2D* body = thisBody.Get();
  if (!body) return;
  if (value) {
    body->SetConstraints(engine::RigidbodyConstraints2D::None);
  } else {
    // Freezing also clears both speeds, so a later launch starts from rest and does not resume the
    // old motion.
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

void BallController::RestartBall() {
  isPaintBall(false);
  DataGameDefines* data = GameData();
  const int order = data ? data->ordersLayers.ORDER_BALL : 0;
  if (auto* s = spriteRenderer.Get()) s->sortingOrder = order;
  if (auto* s = spriteColor.Get()) s->sortingOrder = order + 1;
  SetOverlayColor({1, 1, 1, 0});
  // Killed before the layer is reset, so no leftover shot callback can change the layer
  // afterwards.
  engine::KillAndReset(seqLayer_);
  node()->SetLayer(kLayerBall);
  IsEnableGravitation(false);
  IsView(true);
  Set3DViewVisible(true);
  isAreaSlowMotion = false;
  // Through the zone-exit path, so the table ends any slow motion.
  boostZones_.clear();
  EventColliderBoost(false);
  _isSlowMotion = false;
  colorBall = engine::Color::White();
  isAreaBolt = false;
  isPaintBall(false);
}

// The ball flies against the pull: a pull of (0, -1.5) with koef 1 gives an upward force of 1.5 *
// ABS_FORCE. The direction is not normalized here, so its length scales the force as well.
void BallController::ActionForce(engine::Vec2 direction, float koef) { AddActionForce(-direction * koef * ABS_FORCE); }

void BallController::AddActionForce(engine::Vec2 vec) {
  // The flag doubles as "already launched": a ball in play ignores a second launch. The body must
  // be released before the force is added, since a frozen one would not move.
  if (isEnableGravitation) return;
  IsEnableGravitation(true);
  if (engine::Rigidbody2D* body = thisBody.Get()) body->AddForce(vec, engine::ForceMode2D::Force);
}

void BallController::AddActionForceSlowMotion(engine::Vec2 vec) {
  // No launch guard here, because this push is meant for a ball already in play.
  if (engine::Rigidbody2D* body = thisBody.Get()) body->AddForce(vec, engine::ForceMode2D::Force);
}

void BallController::StartSlowMotion() {
  DataGameDefines* data = GameData();
  // Missing data or a zero factor falls back to 1, which keeps the speed and avoids dividing by
  // zero. With a factor of 4 a speed of 8 drops to 2.
  const float koef = data && data->VALUE_KOEF_SLOWMOTION != 0 ? data->VALUE_KOEF_SLOWMOTION : 1.0f;
  if (engine::Rigidbody2D* body = thisBody.Get()) {
    body->SetVelocity(body->velocity() / koef);
    body->SetAngularVelocity(0);
  }
  _isSlowMotion = true;
}

// Clears only the flag; the speed divided away in StartSlowMotion is not given back here.
void BallController::EndSlowMotion() { _isSlowMotion = false; }

void BallController::SetSlowMotionMoment() {
  // A second shot restarts the interval; otherwise the first shot's last callback would put the
  // ball back on its normal layer too early.
  engine::KillAndReset(seqLayer_);
  engine::Ref<engine::Node> self(node());
  seqLayer_ = engine::NewSequence();
  seqLayer_
      ->AppendCallback([self] {
        if (self) self->SetLayer(kLayerBallShot);
      })
      .AppendInterval(kShotLayerSeconds)
      .AppendCallback([self] {
        if (self) self->SetLayer(kLayerBall);
      })
      .SetTarget(this);
  // The shot leaves this very step: be on the shot layer for it.
  node()->SetLayer(kLayerBallShot);
}

void BallController::ShowBall() {
  isPaintBall(false);
  // The ball reappears unpainted and frozen, and stays where it is until AddActionForce releases
  // it.
  IsEnableGravitation(false);
  IsView(true);
  Set3DViewVisible(true);
}

void BallController::HideBall() {
  isPaintBall(false);
  // Frozen as well as hidden, because with its collider off a free body would fall through the
  // table.
  IsEnableGravitation(false);
  IsView(false);
  Set3DViewVisible(false);
}

void BallController::PlayEffectWin() {
  // The emitter is optional in the template; a ball without one simply shows no effect.
  if (engine::ParticleEmitter* p = winParticles.Get()) p->Play();
}
