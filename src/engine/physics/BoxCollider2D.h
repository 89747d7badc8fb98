#pragma once
// A rectangular collider of `size` (full width and height) centred on the offset, in the
// node's own coordinates, so it turns and stretches with the node.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void CollectShapes(LocalShapes& out) const override;
  void ReadShapeFields(FieldReader& f) override;  // size

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
