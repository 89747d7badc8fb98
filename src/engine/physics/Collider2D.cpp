/*
 * Records a collider's settings and enters or leaves the world's Physics2D as the component is
 * enabled, disabled or destroyed. Setters touch no Box2D shape: they raise needsBuild_, and the
 * rebuild comes later. A null physics_ means the collider is out of the world.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  if (physics_) physics_->RemoveCollider(this, false);
}

void Collider2D::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

// Unlike the other setters this does not compare first, so setting an equal material still asks
// for a rebuild.
void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  MarkShapeChanged();
}

void Collider2D::ClearMaterial() {
  if (!material_) return;
  material_.reset();
  MarkShapeChanged();
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (material_) return *material_;
  const Rigidbody2D* rb = attached_;
  // Covers a collider with no body attached yet, such as one outside the world.
  if (!rb && node()) rb = node()->GetComponentInParent<Rigidbody2D>();
  if (rb && rb->material()) return *rb->material();
  return PhysicsMaterial2D{};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  if (!physics_) return false;
  // Brings pending changes into the world first; fixtures_ could otherwise be outdated.
  physics_->SyncNow();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

void Collider2D::MarkShapeChanged() { needsBuild_ = true; }

void Collider2D::OnEnable() { world().Service<Physics2D>().AddCollider(this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(this, true);
}

}  // namespace engine
