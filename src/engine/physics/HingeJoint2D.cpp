#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
constexpr float kDegPerRad = 57.29577951308232f;
}

HingeJoint2D::HingeJoint2D() = default;

HingeJoint2D::~HingeJoint2D() {
  if (physics_) physics_->RemoveJoint(this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  hasConnected_ = body != nullptr;
  Rebuild();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  if (!autoConnectedAnchor_) Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (on == autoConnectedAnchor_) return;
  autoConnectedAnchor_ = on;
  Rebuild();
}

void HingeJoint2D::SetEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  Rebuild();
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyMotorAndLimits();
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
  motor_ = motor;
  motor_.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
  ApplyMotorAndLimits();
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplyMotorAndLimits();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
  limits_ = limits;
  ApplyMotorAndLimits();
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kDegPerRad : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kDegPerRad : 0.0f; }

void HingeJoint2D::ApplyMotorAndLimits() {
  if (!joint_) return;
  // A strong motor held against a limit leaves Box2D with large carried-over motor and
  // limit impulses that cancel each other; reversed, the motor would need many steps to
  // unwind them and the flipper would stick at the limit. A fresh joint starts clean.
  const float speed = motor_.motorSpeed / kDegPerRad;
  if (useMotor_ && joint_->IsMotorEnabled() && speed * joint_->GetMotorSpeed() < 0 && physics_) {
    physics_->RemakeJoint(this);
    WakeBodies();  // a resting flipper sleeps; the fresh joint must move it
    return;
  }
  joint_->EnableMotor(useMotor_);
  joint_->SetMotorSpeed(motor_.motorSpeed / kDegPerRad);
  joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
  const float lo = std::min(limits_.min, limits_.max) / kDegPerRad;
  const float hi = std::max(limits_.min, limits_.max) / kDegPerRad;
  joint_->SetLimits(lo, hi);
  joint_->EnableLimit(useLimits_);
  WakeBodies();
}

void HingeJoint2D::WakeBodies() {
  if (!joint_) return;
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::Rebuild() {
  needsBuild_ = true;
  if (joint_ && physics_) {
    physics_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
  }
}

void HingeJoint2D::OnEnable() { world().Service<Physics2D>().AddJoint(this); }

void HingeJoint2D::OnDisable() {
  if (physics_) physics_->RemoveJoint(this);
}

}  // namespace engine
