#include "table/flippers/Force.h"

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/HingeJoint2D.h"
#include "table/flippers/SideField.h"

void Force::ReadFields(engine::FieldReader& f) {
  force = f.Float("force", force);
  forceDirection = f.Vec3("forceDirection", forceDirection);
  button = f.Int("button", button);
  if (std::optional<bool> right = flipper_side::ReadIsRight(f, "flipperType", "left", "right"))
    flipperType = *right ? Sides::right : Sides::left;
  AbsForce = f.Float("AbsForce", AbsForce);
  maxMotorTorque = f.Float("maxMotorTorque", maxMotorTorque);
}

void Force::PressedKey(TouchState state) {
  switch (state) {
    case TouchState::TouchIn: isPressKey = true; break;
    case TouchState::TouchOut: isPressKey = false; break;
    default: break;
  }
}

void Force::Awake() {
  if (!hinge) hinge = node()->GetComponent<engine::HingeJoint2D>();
}

// The physics keeps a blade pressed against its limit creeping by a few thousandths of a
// degree per second; a blade that has reached the limit its motor drives it to is resting.
bool Force::RestsAtLimit(const engine::HingeJoint2D& h, float motorSign) {
  if (!h.useLimits()) return false;
  // A negative motor speed drives the joint angle towards its lower limit.
  const float limit = motorSign < 0 ? h.limits().min : h.limits().max;
  return motorSign < 0 ? h.jointAngle() <= limit + kRestTolerance : h.jointAngle() >= limit - kRestTolerance;
}

void Force::FixedUpdate() {
  engine::HingeJoint2D* h = hinge.Get();
  Core* core = Core::Q();
  Model* model = core ? core->Model : nullptr;
  const bool left = flipperType == Sides::left;
  auto setMoving = [&](bool moving) {
    if (!model) return;
    (left ? model->isLeftFlipperProcess : model->isRightFlipperProcess) = moving;
  };
  if (!isPressKey) setMoving(false);
  if (!h) return;
  // Held: a left flipper turns counter-clockwise (negative speed), a right one clockwise.
  const float sign = isPressKey ? (left ? -1.0f : 1.0f) : (left ? 1.0f : -1.0f);
  h->SetMotor({AbsForce * sign, maxMotorTorque});
  h->SetUseMotor(true);
  if (isPressKey) setMoving(std::fabs(h->jointSpeed()) > kMovingSpeed && !RestsAtLimit(*h, sign));
}
