#pragma once
// The launcher before each ball: the player presses anywhere in the joystick's area and
// pulls; the stick fades in centred on the ball's start point, its knob follows the
// finger up to dragRadius, and a band stretches from the base to the knob. Releasing
// sends the unit pull direction and the pull ratio (0..1) through eventJoystick.
// Lengths are canvas units of the UI layer. The Space key pulls straight down for as
// long as it is held (DesktopInput drives the key pull).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class Joystick : public engine::Component, public engine::PointerHandler {
 public:
  engine::Event<engine::Vec2, float> eventJoystick;  // (toPosition, pull ratio)
  engine::Event<> eventJoystickStartAnimation;       // every press
  engine::Ref<engine::RectTransform> stick;          // the knob, a child of root
  engine::Ref<engine::RectTransform> stretch;        // the band from the base to the knob, a child of root
  float dragRadius = 140;
  engine::Ref<engine::RectTransform> area;  // presses are converted on its plane
  engine::Ref<engine::RectTransform> root;  // the base
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Vec3 globalStickPos{0, 0, 0};
  engine::Vec2 stickOffset{0, 0};
  engine::SequencePtr seq;
  engine::Vec2 toPosition{0, 0};
  float angleToPosition = 0;

  bool IsEnabled() const { return _isEnabled; }
  // Gates interaction and hit testing only (not the alpha, not IsPressed).
  void IsEnabled(bool value);
  bool IsPressed() const { return _isPressed; }
  // true fades the stick in (and tells of the press), false fades it out and resets it.
  void IsPressed(bool value);
  // The knob's offset over dragRadius, or its unit vector once it reached the radius.
  engine::Vec2 Coordinates() const;

  void Reset();
  void SentDataJoystick();
  void SetStick(const engine::PointerEvent& eventData);
  engine::Vec2 GetJoystickOffset(const engine::PointerEvent& eventData);
  // Places the knob at an offset from the base's centre (clamped to dragRadius) and
  // lays out the band; SetStick ends here.
  void SetStickOffset(engine::Vec2 p);
  // The last pull ratio: the knob's distance over dragRadius, 0..1.
  float PullRatio() const;

  // Key pull: begin (false when the joystick is disabled or already pressed), set the
  // ratio of full pull while held, release to launch straight up.
  bool BeginKeyPull();
  void SetKeyPull(float ratio);
  void EndKeyPull();
  bool IsKeyPull() const { return keyPull_; }

  unsigned pointerEvents() const override;
  void OnPointerDown(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnPointerUp(engine::PointerEvent& e) override;

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void MoveRootToStartPoint();
  void KillSeq();
  engine::Vec2 KnobPosition() const;

  bool _isEnabled = false;
  bool _isPressed = false;
  bool keyPull_ = false;
};
