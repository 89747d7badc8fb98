/*
 * Keeps the body's settings in the component and passes changes on to Physics2D or the Box2D body
 * when those exist, so the setters can be called with no body present. Velocity and pose are read
 * from the live body if there is one, and otherwise from the stored values or the node. Continuous
 * forces and move targets are only recorded here, to wait for a physics step. OnEnable registers
 * the component with Physics2D, and OnDisable or the destructor takes it out.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {
constexpr float kDegPerRad = 57.29577951308232f;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->RemoveBody(this, false);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (physics_) physics_->SetBodyType(this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (physics_) physics_->SetBodySimulated(this, on);
}

void Rigidbody2D::SetConstraints(std::uint32_t constraints) {
  // Drops bits outside the known flags: 12 becomes 4, which is FreezeRotation.
  constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
  if (physics_) physics_->ApplyBodySettings(this);
  // Box2D does not move sleeping bodies, so a body freed from a constraint would otherwise hang
  // where it is.
  if (body_) body_->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const {
  // Contacts and forces change the body's own velocity, so the stored one may be stale while a
  // body exists.
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kDegPerRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegPerRad);
}

void Rigidbody2D::SetMass(float kg) {
  if (!std::isfinite(kg)) return;
  // The floor keeps a zero or negative mass from reaching a division. Non-finite input leaves the
  // old mass, whereas the drag setters turn it into 0.
  mass_ = std::max(kg, 1e-4f);
  if (physics_) physics_->ApplyMass(this);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (physics_) physics_->ApplyBodySettings(this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  if (physics_) physics_->ApplyBodySettings(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = std::isfinite(scale) ? scale : 1.0f;
  if (physics_) physics_->ApplyBodySettings(this);
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetBullet(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::SetMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  if (physics_) physics_->MarkCarriedShapesChanged(this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
  if (mode == ForceMode2D::Impulse) {
    // Box2D ignores impulses on bodies that are not dynamic, so in those cases the impulse is
    // added to the pending sum instead.
    if (body_ && body_->IsEnabled() && body_->GetType() == b2_dynamicBody)
      body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else pendingImpulse_ += force;
    return;
  }
  const float step = physics_ ? physics_->stepTime() : static_cast<float>(Time::kDefaultFixedStep);
  // Turns the force into an impulse, and repeated calls add up: 50 N over a 0.02 s step adds 1 kg
  // m/s.
  pendingImpulse_ += force * step;
}

void Rigidbody2D::MovePosition(Vec2 target) {
  // A later call replaces the earlier target, while a non-finite one leaves it in place.
  if (std::isfinite(target.x) && std::isfinite(target.y)) moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (std::isfinite(degrees)) moveAngle_ = degrees / kDegPerRad;
}

Vec2 Rigidbody2D::position() const {
  if (body_) {
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
  }
  const Vec3 p = node() ? node()->position() : Vec3(0);
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kDegPerRad;
  if (!node()) return 0;
  // Takes the turn about z from where the node's x axis points. This wraps at 180 degrees, unlike
  // the body's angle, which can read 540.
  const Vec3 right = node()->rotation() * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x) * kDegPerRad;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::OnEnable() { world().Service<Physics2D>().AddBody(this); }

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(this, true);
}

}  // namespace engine
