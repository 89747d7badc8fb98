#pragma once
// Puts its node under physics: a Box2D body that the colliders on the node and its
// children join. Units are metres, seconds and kilograms with y up; angles are degrees,
// counter-clockwise positive (rotation, angularVelocity in degrees per second).
//
// The node and the body follow each other: after every physics step the body's pose is
// written to the node (position x/y, the turn about z; z and any tilt stay); when code has
// moved the node (or a parent) since, the body is moved there before the next step,
// keeping its velocity.
//
// Body types: Dynamic bodies are moved by forces, gravity and contacts; Kinematic bodies
// only by their velocity or MovePosition/MoveRotation and push dynamic ones; Static bodies
// do not move. `simulated` false takes the body and its colliders out of the world without
// forgetting them (overlapped triggers report their exit at once).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: the force acts for one game physics step (0.02 s) whatever the Box2D sub-steps,
// so it changes the velocity by force * step / mass. Impulse: changes it by impulse / mass
// at once.
enum class ForceMode2D { Force, Impulse };

// Bits of Rigidbody2D::constraints.
namespace RigidbodyConstraints2D {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t FreezePositionX = 1;
constexpr std::uint32_t FreezePositionY = 2;
constexpr std::uint32_t FreezeRotation = 4;
constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY;
constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);

  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // Frozen position axes stay where they were when the step began (contacts and gravity
  // cannot move them); a frozen rotation does not turn.
  std::uint32_t constraints() const { return constraints_; }
  void SetConstraints(std::uint32_t constraints);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Mass in kilograms, spread like the solid colliders' areas (triggers and walls add none).
  float mass() const { return mass_; }
  void SetMass(float kg);
  // Velocity damping per second (as v' = v / (1 + drag * dt) over a game step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Continuous collision against moving bodies too (fast balls against flippers).
  bool isBullet() const { return bullet_; }
  void SetBullet(bool on);
  // Surface of the colliders on this body that have none of their own.
  const std::optional<PhysicsMaterial2D>& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& material);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Kinematic bodies travel to the target during the next step, pushing what is in the
  // way; other bodies jump there at its start.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  // The body's pose (the node's while the body is out of the world).
  Vec2 position() const;
  float rotation() const;  // degrees, not wrapped
  bool IsAwake() const;
  void WakeUp();

  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  // Template fields: bodyType ("Dynamic", "Kinematic", "Static"), simulated, constraints
  // (a list of "FreezePositionX", "FreezePositionY", "FreezeRotation", or the bits),
  // mass, drag, angularDrag, gravityScale, isBullet, velocity, angularVelocity, and
  // material (a material resource path).
  void ReadFields(FieldReader& f) override;

 private:
  friend class Physics2D;
  void ApplySettings();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  std::uint32_t constraints_ = RigidbodyConstraints2D::None;
  Vec2 velocity_{0, 0};        // kept while there is no body
  float angularVelocity_ = 0;  // degrees per second, kept while there is no body
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool bullet_ = false;
  std::optional<PhysicsMaterial2D> material_;

  // Kept by Physics2D.
  Physics2D* physics_ = nullptr;
  std::size_t index_ = 0;
  b2Body* body_ = nullptr;
  unsigned syncedVersion_ = 0;  // node pose version the body last matched
  Vec2 pendingImpulse_{0, 0};   // one-step forces waiting for the next step
  std::optional<Vec2> moveTarget_;
  std::optional<float> moveAngle_;  // radians
  Vec2 frozenAt_{0, 0};
  bool massDirty_ = true;
};

}  // namespace engine
