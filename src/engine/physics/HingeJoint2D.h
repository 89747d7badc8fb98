#pragma once
// Pins its node's Rigidbody2D to another body, or to the world, at one point, leaving it
// free to turn about that point — within angle limits when useLimits, driven by a motor
// when useMotor.
//
// Angles and speeds are degrees and degrees per second, measured as the connected body
// (or the world) relative to this body, from the pose both had when the joint was made:
// a positive motor speed turns this body clockwise, a negative one counter-clockwise, and
// jointAngle runs opposite to this body's own rotation. Limits use the same measure
// (min <= jointAngle <= max). Box2D's limits are slightly soft: a strong motor pushes a
// few degrees past them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2RevoluteJoint;

namespace engine {

class Physics2D;
class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // newton metres
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

class HingeJoint2D : public Component {
 public:
  HingeJoint2D();
  ~HingeJoint2D() override;

  // Null: hinged to the world.
  Rigidbody2D* connectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);

  // The pin, in this node's own coordinates.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // The pin in the connected body's coordinates (world coordinates without one). With
  // autoConfigureConnectedAnchor (the default) it is taken from `anchor` when the joint is
  // made.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // Whether the two hinged bodies may still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& motor);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  const JointAngleLimits2D& limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& limits);

  // Degrees and degrees per second; 0 while the joint is not in the world.
  float jointAngle() const;
  float jointSpeed() const;
  bool isConnected() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  // Template fields: connectedBody (a node path), anchor, connectedAnchor,
  // autoConfigureConnectedAnchor, enableCollision, useMotor, motor {motorSpeed,
  // maxMotorTorque}, useLimits, limits {min, max}.
  void ReadFields(FieldReader& f) override;

 private:
  friend class Physics2D;
  void ApplyMotorAndLimits();
  void WakeBodies();
  void Rebuild();

  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;
  Vec2 anchor_{0, 0};
  Vec2 connectedAnchor_{0, 0};
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;

  Physics2D* physics_ = nullptr;
  std::size_t index_ = 0;
  b2RevoluteJoint* joint_ = nullptr;
  bool needsBuild_ = true;
};

}  // namespace engine
