#pragma once
// Splits a polygon outline into convex pieces of at most maxCorners corners each, the only
// kind of polygon the physics shapes accept. The outline may run either way round and may
// be concave: concave outlines are cut into triangles by ear clipping and the triangles are
// merged back into as few convex pieces as the corner limit allows. Repeated points and
// straight-through corners are dropped first. Pieces come out counter-clockwise. A
// self-crossing outline gives the pieces found before the crossing stopped the cutting.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

std::vector<std::vector<Vec2>> DecomposeIntoConvex(const std::vector<Vec2>& outline, int maxCorners = 8);

// Twice the signed area: positive when the outline runs counter-clockwise.
float SignedDoubleArea(const std::vector<Vec2>& outline);

}  // namespace engine
