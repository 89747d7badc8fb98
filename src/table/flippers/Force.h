#pragma once
// The motor driver of one flipper's hinge. Every physics step it drives the hinge: up
// towards one angle limit while its side is held, back down to the other when released,
// and tells the model whether the held flipper is still swinging.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input/TouchState.h"

namespace engine {
class HingeJoint2D;
}

class Force : public engine::Component {
 public:
  enum class Sides { left = 0, right = 1 };

  // Torque of the motor in both directions; far above what the swing needs, so the
  // blade keeps its speed when the ball hits it.
  static constexpr float kMaxMotorTorque = 125000.0f;
  // A held flipper turning slower than this (degrees per second) counts as resting.
  static constexpr float kMovingSpeed = 0.001f;
  // Degrees from the limit within which a driven blade counts as resting there.
  static constexpr float kRestTolerance = 0.5f;

  float force = 0;
  engine::Vec3 forceDirection{0, 0, 1};
  int button = 0;
  Sides flipperType = Sides::left;
  engine::Ref<engine::HingeJoint2D> hinge;
  bool isPressKey = false;
  // Motor speed in degrees per second.
  float AbsForce = 1500.0f;
  float maxMotorTorque = kMaxMotorTorque;

  void PressedKey(bool isPressed) { isPressKey = isPressed; }
  // TouchIn holds, TouchOut releases; anything else is ignored.
  void PressedKey(TouchState state);

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  static bool RestsAtLimit(const engine::HingeJoint2D& h, float motorSign);
};
