// Template fields of the physics components, and their registration.
#include <nlohmann/json.hpp>

#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsMaterialLoader.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// A missing key and a resource that does not load both give no value, so callers leave the
// component's material as it is.
std::optional<PhysicsMaterial2D> MaterialField(FieldReader& f) {
  if (!f.Has("material")) return std::nullopt;
  auto m = f.Resource<PhysicsMaterial2D>("material");
  if (!m) return std::nullopt;
  return *m;
}

// Takes a bit mask or a list of names. A missing key or an explicit null gives def, for which the
// caller passes the body's current constraints.
std::uint32_t ConstraintsField(FieldReader& f, std::uint32_t def) {
  const nlohmann::json* raw = f.Raw("constraints");
  if (!raw || raw->is_null()) return def;
  // Masking with FreezeAll drops stray bits from an authored number.
  if (raw->is_number_integer())
    return static_cast<std::uint32_t>(f.Int("constraints")) & RigidbodyConstraints2D::FreezeAll;
  // Starts from zero rather than def, so a list replaces the old constraints: ["FreezePositionX",
  // "FreezeRotation"] freezes just those two, and ["None"] frees everything. An unknown name is
  // reported and skipped while the rest still count.
  std::uint32_t bits = 0;
  for (const std::string& name : f.StringList("constraints")) {
    if (name == "FreezePositionX") bits |= RigidbodyConstraints2D::FreezePositionX;
    else if (name == "FreezePositionY") bits |= RigidbodyConstraints2D::FreezePositionY;
    else if (name == "FreezePosition") bits |= RigidbodyConstraints2D::FreezePosition;
    else if (name == "FreezeRotation") bits |= RigidbodyConstraints2D::FreezeRotation;
    else if (name == "FreezeAll") bits |= RigidbodyConstraints2D::FreezeAll;
    else if (name != "None") f.Error("constraints", "unknown constraint \"" + name + "\"");
  }
  return bits;
}

}  // namespace

// Passes each field's current value as its fallback, so keys left out change nothing. bodyType
// differs: a missing key means Dynamic, while an unknown word is reported and leaves the type
// alone.
void Rigidbody2D::ReadFields(FieldReader& f) {
  const std::string type = f.String("bodyType", "Dynamic");
  if (type == "Dynamic") SetBodyType(RigidbodyType2D::Dynamic);
  else if (type == "Kinematic") SetBodyType(RigidbodyType2D::Kinematic);
  else if (type == "Static") SetBodyType(RigidbodyType2D::Static);
  else f.Error("bodyType", "must be \"Dynamic\", \"Kinematic\" or \"Static\"");
  SetSimulated(f.Bool("simulated", simulated_));
  SetConstraints(ConstraintsField(f, constraints_));
  SetMass(f.Float("mass", mass_));
  SetDrag(f.Float("drag", drag_));
  SetAngularDrag(f.Float("angularDrag", angularDrag_));
  SetGravityScale(f.Float("gravityScale", gravityScale_));
  SetBullet(f.Bool("isBullet", bullet_));
  SetVelocity(f.Vec2("velocity", velocity_));
  SetAngularVelocity(f.Float("angularVelocity", angularVelocity_));
  if (auto m = MaterialField(f)) SetMaterial(*m);
}

// Reads what the collider shapes share, then calls the shape's own ReadShapeFields override, so a
// new shape only has to add its own keys.
void Collider2D::ReadFields(FieldReader& f) {
  SetIsTrigger(f.Bool("isTrigger", isTrigger_));
  SetOffset(f.Vec2("offset", offset_));
  if (auto m = MaterialField(f)) SetMaterial(*m);
  ReadShapeFields(f);
}

void CircleCollider2D::ReadShapeFields(FieldReader& f) { SetRadius(f.Float("radius", radius())); }

void BoxCollider2D::ReadShapeFields(FieldReader& f) { SetSize(f.Vec2("size", size())); }

void PolygonCollider2D::ReadShapeFields(FieldReader& f) {
  // The test keeps a template without points from replacing an outline already set.
  if (f.Has("points")) SetPoints(f.Vec2List("points"));
}

void EdgeCollider2D::ReadShapeFields(FieldReader& f) {
  if (f.Has("points")) SetPoints(f.Vec2List("points"));
  SetLoop(f.Bool("loop", loop()));
  SetTwoSided(f.Bool("twoSided", twoSided()));
}

void HingeJoint2D::ReadFields(FieldReader& f) {
  if (f.Has("connectedBody")) SetConnectedBody(f.ComponentRef<Rigidbody2D>("connectedBody"));
  SetAnchor(f.Vec2("anchor", anchor_));
  SetAutoConfigureConnectedAnchor(f.Bool("autoConfigureConnectedAnchor", autoConnectedAnchor_));
  SetConnectedAnchor(f.Vec2("connectedAnchor", connectedAnchor_));
  SetEnableCollision(f.Bool("enableCollision", enableCollision_));
  SetUseMotor(f.Bool("useMotor", useMotor_));
  if (f.Has("motor")) {
    FieldReader m = f.Sub("motor");
    // SetMotor takes both values at once, so a key left out of the block is filled from the
    // current motor: {"motorSpeed": 300} changes the speed and keeps maxMotorTorque.
    SetMotor({m.Float("motorSpeed", motor_.motorSpeed), m.Float("maxMotorTorque", motor_.maxMotorTorque)});
  }
  SetUseLimits(f.Bool("useLimits", useLimits_));
  if (f.Has("limits")) {
    FieldReader l = f.Sub("limits");
    // As with the motor, {"max": 45} alone keeps the current min.
    SetLimits({l.Float("min", limits_.min), l.Float("max", limits_.max)});
  }
}

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
  ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
  ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D");
  // MaterialField asks for PhysicsMaterial2D resources, so this must be registered before
  // templates that name a material are read.
  RegisterPhysicsMaterial2DLoader(Resources::Get());
}

}  // namespace engine
