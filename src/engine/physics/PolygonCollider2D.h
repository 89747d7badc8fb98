#pragma once
// A collider with a polygon outline in the node's own coordinates (offset added). The
// outline may be concave, run either way round and have any number of corners: it is
// split into convex pieces of at most eight corners for Box2D. The points can be read and
// replaced at run time (a flipper widens its blade that way); an outline with fewer than
// three distinct corners gives no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  // The convex pieces the outline was split into (in the node's own coordinates).
  const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

 protected:
  void CollectShapes(LocalShapes& out) const override;
  void ReadShapeFields(FieldReader& f) override;  // points

 private:
  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
