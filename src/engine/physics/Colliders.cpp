// Shapes of the concrete colliders.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeChanged();
}

// The radius goes out unscaled; Physics2D::BuildCollider multiplies it by the largest stretch of
// the node-to-body map.
void CircleCollider2D::CollectShapes(LocalShapes& out) const { out.circles.push_back({offset(), radius_}); }

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

// Lists the corners counter-clockwise from the lower left: size (2, 1) with no offset gives (-1,
// -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
void BoxCollider2D::CollectShapes(LocalShapes& out) const {
  const Vec2 h = size_ * 0.5f, o = offset();
  out.polygons.push_back({o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)});
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // Decomposed once here and kept, because CollectShapes runs again on each rebuild; pieces_ must
  // be renewed whenever points_ changes.
  pieces_ = DecomposeIntoConvex(points_, b2_maxPolygonVertices);
  MarkShapeChanged();
}

// Adds the offset to copies, so pieces_ stays free of it and a new offset needs no new
// decomposition.
void PolygonCollider2D::CollectShapes(LocalShapes& out) const {
  const Vec2 o = offset();
  for (const auto& piece : pieces_) {
    std::vector<Vec2> moved;
    moved.reserve(piece.size());
    for (Vec2 p : piece) moved.push_back(p + o);
    out.polygons.push_back(std::move(moved));
  }
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkShapeChanged();
}

void EdgeCollider2D::SetLoop(bool closed) {
  if (closed == loop_) return;
  loop_ = closed;
  MarkShapeChanged();
}

void EdgeCollider2D::SetTwoSided(bool on) {
  if (on == twoSided_) return;
  twoSided_ = on;
  MarkShapeChanged();
}

// Both flags travel with the points, since they decide later which Box2D shapes the wall becomes.
void EdgeCollider2D::CollectShapes(LocalShapes& out) const {
  LocalShapes::Chain chain;
  chain.loop = loop_;
  chain.twoSided = twoSided_;
  for (Vec2 p : points_) chain.points.push_back(p + offset());
  out.chains.push_back(std::move(chain));
}

}  // namespace engine
