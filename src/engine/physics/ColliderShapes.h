#pragma once
// The shapes a collider is made of, first in its node's own coordinates, then mapped into
// the coordinates of the Box2D body that carries them and checked against Box2D's limits
// (a shape too small or too thin for Box2D is left out rather than handed over broken).
#include <functional>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: p -> c0 * p.x + c1 * p.y + t.
struct Affine2 {
  Vec2 c0{1, 0};
  Vec2 c1{0, 1};
  Vec2 t{0, 0};

  Vec2 Apply(Vec2 p) const { return c0 * p.x + c1 * p.y + t; }
  // The largest stretch the map gives a length (for circle radii).
  float MaxScale() const;
  bool NearlyEquals(const Affine2& o, float eps) const;
  bool Mirrors() const { return c0.x * c1.y - c0.y * c1.x < 0; }
};

struct LocalShapes {
  struct Circle {
    Vec2 center{0, 0};
    float radius = 0;
  };
  struct Chain {
    std::vector<Vec2> points;
    bool loop = false;
    bool twoSided = true;
  };
  std::vector<Circle> circles;
  std::vector<std::vector<Vec2>> polygons;  // convex, at most b2_maxPolygonVertices corners
  std::vector<Chain> chains;
};

// Box2D shape makers working in body coordinates; false when the shape would be degenerate.
bool MakeCircle(Vec2 center, float radius, b2CircleShape& out);
bool MakeConvexPolygon(const std::vector<Vec2>& points, b2PolygonShape& out);
// Hands each Box2D shape of a chain to emit: one edge shape per segment when two-sided,
// one chain shape when one-sided. Nothing when fewer than two usable points remain.
void EmitChainShapes(const LocalShapes::Chain& chain, const std::function<void(const b2Shape&)>& emit);

}  // namespace engine
