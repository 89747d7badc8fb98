#pragma once
// Base of the 2D colliders: the shape a node brings into the physics world, whether it is
// solid or a trigger (isTrigger: reports overlaps, blocks nothing), and its surface.
//
// A collider joins the body of the nearest enabled Rigidbody2D on its node or a parent;
// without one it is static: it shares the world's static body until code moves or
// rescales its node, and from then on has a static body of its own that follows the node. The node's world scale and
// its pose relative to the body apply to the shape. Changes (size, points, trigger flag, material, scale) take effect
// at the next physics step or query. Disabling the component or deactivating its node takes it out of the world at
// once; overlapped triggers then report OnTriggerExit2D on both sides straight away, while the collider is still alive.
//
// Reports go to the components of the collider's node and, when the collider sits on a
// child of its Rigidbody2D's node, also to the components of that node.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);

  // Shift of the shape in the node's own coordinates (scaled with the node).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The collider's own surface; without one it takes its Rigidbody2D's, else the default.
  const std::optional<PhysicsMaterial2D>& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& material);
  void ClearMaterial();
  PhysicsMaterial2D effectiveMaterial() const;
  float friction() const { return effectiveMaterial().friction; }
  float bounciness() const { return effectiveMaterial().bounciness; }

  // The body the collider moves with; null while static or out of the world.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // Whether the world point lies inside the collider as it is in the world now.
  bool OverlapPoint(Vec2 worldPoint) const;
  // Box2D shapes it is made of now: 0 while out of the world or too small to exist.
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void OnEnable() override;
  void OnDisable() override;
  // Template fields: isTrigger, offset, material (a material resource path), then the
  // shape's own fields.
  void ReadFields(FieldReader& f) override;

 protected:
  // The collider's shapes in its node's own coordinates, offset applied, node scale not.
  virtual void CollectShapes(LocalShapes& out) const = 0;
  // Asks for the shapes to be built again at the next step.
  void MarkShapeChanged();
  virtual void ReadShapeFields(FieldReader&) {}

 private:
  friend class Physics2D;

  bool isTrigger_ = false;
  Vec2 offset_{0, 0};
  std::optional<PhysicsMaterial2D> material_;

  // Kept by Physics2D.
  Physics2D* physics_ = nullptr;
  std::size_t index_ = 0;  // place in the world's list
  std::vector<b2Fixture*> fixtures_;
  // A collider without Rigidbody2D sits on the world's shared static body until code
  // moves or rescales its node; from then on it has a static body of its own.
  bool onShared_ = false;
  bool moves_ = false;
  b2Body* ownBody_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  bool needsResolve_ = true;     // find the carrying body again
  bool needsBuild_ = true;       // make the shapes again
  unsigned checkedVersion_ = 0;  // node pose version last looked at
  Affine2 builtMap_;             // node to body coordinates used for the shapes
};

}  // namespace engine
