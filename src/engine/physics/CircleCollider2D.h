#pragma once
// A round collider: a circle of `radius` around the offset, scaled by the larger of the
// node's x and y world scales.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void CollectShapes(LocalShapes& out) const override;
  void ReadShapeFields(FieldReader& f) override;  // radius

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
