/*
 * Turns a press, pull and release into a unit direction and a pull ratio. Pointer and key pulls
 * meet in SetStickOffset, which places the knob, derives toPosition and lays out the band, and in
 * IsPressed, which runs the fades. The ratio is measured from the knob itself, so a release sends
 * its data before starting the fade-out, which ends in Reset. While keyPull_ is set, pointer drags
 * and releases are ignored, but a new pointer press takes the stick over.
 */
#include "input/Joystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kBandWidth = 30;
constexpr float kZeroLength = 0.00001f;

// The unit vector, or zero for a vector of (almost) no length.
engine::Vec2 UnitOrZero(engine::Vec2 v) {
  const float len = glm::length(v);
  // For example (3, 4) has length 5 and becomes (0.6, 0.8).
  return len <= kZeroLength ? engine::Vec2(0, 0) : v / len;
}

// Unsigned angle between two directions in degrees (0 when either has no length).
float AngleBetween(engine::Vec3 a, engine::Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la <= 1e-15f || lb <= 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

}  // namespace

void Joystick::IsEnabled(bool value) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->interactable = value;
    g->blocksRaycasts = value;
  }
  // Set even without a canvas group: the pointer handlers and the key pull check this flag
  // themselves, and keys bypass hit testing.
  _isEnabled = value;
}

// A new press relies on this to drop a running fade-out, whose final callback would otherwise
// reset the stick in mid-pull.
void Joystick::KillSeq() {
  if (seq) seq->Kill(false);
  seq.reset();
}

void Joystick::IsPressed(bool value) {
  engine::CanvasGroup* g = canvasGroup.Get();
  // The tween outlives this call, so the lambdas hold a checked reference in case the group is
  // gone before the fade ends.
  auto getAlpha = [g = engine::Ref<engine::CanvasGroup>(g)] { return g ? g->alpha : 0.0f; };
  auto setAlpha = [g = engine::Ref<engine::CanvasGroup>(g)](float a) {
    if (g) g->alpha = a;
  };
  if (value) {
    eventJoystickStartAnimation.Invoke();
    KillSeq();
    seq = engine::NewSequence(world());
    // Starts from the current alpha, so a press during a fade-out brightens from there without a
    // jump.
    seq->Append(engine::DoFloat(getAlpha, setAlpha, 1.0f, 0.6f, this)).SetEase(engine::Ease::OutCirc).SetTarget(this);
  } else {
    KillSeq();
    seq = engine::NewSequence(world());
    // Knob and band keep their pulled position while fading; Reset moves them back only once they
    // are invisible.
    seq->Append(engine::DoFloat(getAlpha, setAlpha, 0.0f, 0.2f, this))
        .SetEase(engine::Ease::InCirc)
        .SetTarget(this)
        .AppendCallback([this] { Reset(); });
  }
  // Written last, so listeners of the start event still read the previous value.
  _isPressed = value;
}

engine::Vec2 Joystick::KnobPosition() const {
  engine::RectTransform* s = stick.Get();
  return s ? s->anchoredPosition() : engine::Vec2(0, 0);
}

// With a radius of 140, a knob at (0, -70) gives (0, -0.5), and one at (0, -140) gives (0, -1).
engine::Vec2 Joystick::Coordinates() const {
  const engine::Vec2 p = KnobPosition();
  const float len = glm::length(p);
  if (len < dragRadius && dragRadius > 0) return p / dragRadius;
  return UnitOrZero(p);
}

float Joystick::PullRatio() const {
  // Written as a negation so that a NaN radius is caught along with zero and negative ones.
  if (!(dragRadius > 0)) return 0;
  const float r = glm::length(KnobPosition()) / dragRadius;
  // A knob clamped to the circle reads the radius back up to rounding: that is a full pull.
  if (r >= 1 - 1e-4f) return 1;
  return std::max(0.0f, r);
}

// Leaves _isPressed, _isEnabled and toPosition as they are; only the visuals, the stored offsets
// and the key pull flag are cleared.
void Joystick::Reset() {
  KillSeq();
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
  globalStickPos = engine::Vec3(0, 0, 0);
  stickOffset = engine::Vec2(0, 0);
  if (engine::RectTransform* s = stick.Get()) s->SetAnchoredPosition({0, 0});
  if (engine::RectTransform* r = root.Get()) r->SetAnchoredPosition({0, 0});
  if (engine::RectTransform* b = stretch.Get()) {
    b->SetAnchoredPosition({0, 0});
    b->SetSizeDelta({kBandWidth, kBandWidth});
    b->node()->SetLocalRotation(engine::QuatIdentity());
  }
  keyPull_ = false;
}

// Direction comes from toPosition but the ratio from the knob, so a key released at zero pull
// still sends (0, -1), with ratio 0.
void Joystick::SentDataJoystick() {
  if (eventJoystick.HasSubscribers()) eventJoystick.Invoke(toPosition, PullRatio());
}

engine::Vec2 Joystick::GetJoystickOffset(const engine::PointerEvent& eventData) {
  engine::RectTransform* r = root.Get();
  engine::RectTransform* s = stick.Get();
  engine::Vec3 world;
  if (r && s && r->ScreenPointToWorldPoint(eventData.position, world)) {
    globalStickPos = world;
    // Placing the knob in world space and reading back its anchored position converts the pointer
    // into an offset from the base. If the conversion fails, the knob's last offset is used.
    s->node()->SetPosition(world);
  }
  engine::Vec2 p = KnobPosition();
  if (glm::length(p) > dragRadius) {
    // With a radius of 140, an offset of (300, 400) has length 500 and is pulled in to (84, 112).
    p = UnitOrZero(p) * std::max(0.0f, dragRadius);
    if (s) s->SetAnchoredPosition(p);
  }
  return p;
}

void Joystick::SetStick(const engine::PointerEvent& eventData) { SetStickOffset(GetJoystickOffset(eventData)); }

void Joystick::SetStickOffset(engine::Vec2 p) {
  // Key pulls arrive here without passing GetJoystickOffset, so the clamp is repeated.
  if (glm::length(p) > dragRadius) p = UnitOrZero(p) * std::max(0.0f, dragRadius);
  stickOffset = p;
  engine::RectTransform* s = stick.Get();
  if (s) s->SetAnchoredPosition(p);
  const engine::Vec2 knob = s ? s->anchoredPosition() : p;
  toPosition = UnitOrZero(knob);
  engine::RectTransform* b = stretch.Get();
  if (!b) return;
  // The band is centred halfway to the knob and is 30 longer than the pull. At 140 its centre is
  // at 70 and its length 170, so with a centred pivot it overshoots both ends by 15.
  b->SetAnchoredPosition(0.5f * p);
  b->SetSizeDelta({kBandWidth, kBandWidth + glm::length(knob)});
  // Turn the band so that its up points away from the knob.
  const engine::Vec3 t(-toPosition, 0);
  const engine::Vec3 f(0, 0, 1);
  const engine::Quat q = b->node()->localRotation();
  const engine::Vec3 u = q * engine::Vec3(0, 1, 0);
  // The sign of the cross product's z gives the turning direction. For an unrotated band and a
  // pull to the right, u is (0, 1), t is (-1, 0) and the angle is +90.
  const float signedBy = glm::dot(f, glm::cross(u, t)) >= 0 ? 1.0f : -1.0f;
  angleToPosition = AngleBetween(u, t) * signedBy;
  // Only the difference from the current rotation is applied, and normalizing stops rounding
  // errors from building up over many drags. A zero pull gives angle 0 and leaves the band as it
  // is.
  b->node()->SetLocalRotation(glm::normalize(glm::angleAxis(glm::radians(angleToPosition), f) * q));
}

void Joystick::MoveRootToStartPoint() {
  engine::RectTransform* r = root.Get();
  if (!r) return;
  // Without a registered core or a model, the base goes to the world origin.
  engine::Vec3 start(0, 0, 0);
  if (Core* core = Core::Registered())
    if (core->Model) start = core->Model->pointStartBall;
  // The base stays on the UI plane; only its place on the screen follows the start point.
  r->node()->SetPosition({start.x, start.y, r->node()->position().z});
}

unsigned Joystick::pointerEvents() const {
  using engine::PointerEventBit;
  using engine::PointerEventType;
  return PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Drag) |
         PointerEventBit(PointerEventType::Up);
}

void Joystick::OnPointerDown(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  // Takes over from a key pull: the later EndKeyPull finds the flag cleared and launches nothing.
  keyPull_ = false;
  IsPressed(true);
  engine::RectTransform* a = area.Get() ? area.Get() : node()->GetComponent<engine::RectTransform>();
  engine::Vec3 world;
  // The converted point itself is not used, only whether the press meets the area's plane. The
  // base moves before SetStick because the knob's offset is measured from it.
  if (a && a->ScreenPointToWorldPoint(e.position, world)) MoveRootToStartPoint();
  SetStick(e);
}

void Joystick::OnDrag(engine::PointerEvent& e) {
  e.Use();
  if (_isEnabled && _isPressed && !keyPull_) SetStick(e);
}

void Joystick::OnPointerUp(engine::PointerEvent& e) {
  e.Use();
  if (_isEnabled && _isPressed && !keyPull_) {
    SentDataJoystick();
    IsPressed(false);
  }
}

bool Joystick::BeginKeyPull() {
  if (!_isEnabled || _isPressed) return false;
  IsPressed(true);
  keyPull_ = true;
  MoveRootToStartPoint();
  SetStickOffset({0, 0});
  // SetStickOffset has just derived a zero direction from the centred knob, so the downward one
  // must be set after it.
  toPosition = {0, -1};
  return true;
}

void Joystick::SetKeyPull(float ratio) {
  if (!_isEnabled || !_isPressed || !keyPull_) return;
  if (!(ratio > 0)) ratio = 0;  // also catches NaN
  ratio = std::min(ratio, 1.0f);
  // A ratio of 0.5 with radius 140 puts the knob at (0, -70), which PullRatio reads back as 0.5.
  SetStickOffset(engine::Vec2(0, -1) * (ratio * std::max(0.0f, dragRadius)));
  toPosition = {0, -1};  // straight up, however short the hold
}

void Joystick::EndKeyPull() {
  if (!keyPull_) return;
  // Cleared before the checks below, so a joystick disabled during the hold drops the launch
  // without staying in key mode.
  keyPull_ = false;
  if (!_isEnabled || !_isPressed) return;
  SentDataJoystick();
  IsPressed(false);
}

void Joystick::Start() { Reset(); }

// The fade-out's callback captures this component and must not run after it is destroyed.
void Joystick::OnDestroy() { KillSeq(); }

void Joystick::ReadFields(engine::FieldReader& f) {
  stick = f.ComponentRef<engine::RectTransform>("stick");
  stretch = f.ComponentRef<engine::RectTransform>("stretch");
  dragRadius = f.Float("dragRadius", 140);
  area = f.ComponentRef<engine::RectTransform>("area");
  root = f.ComponentRef<engine::RectTransform>("root");
  canvasGroup = f.ComponentRef<engine::CanvasGroup>("canvasGroup");
}
