/*
 * Converts plain points and radii into Box2D shapes and rejects input too small, thin or broken to
 * use. The Make functions return false and leave their output untouched on rejection, while
 * EmitChainShapes simply emits nothing. Polygons pass through welding, hull, area and thickness
 * checks in that order, each relying on the one before.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Points closer than this are one point for Box2D (it welds at half a linear slop).
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when collinear. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Convex hull, counter-clockwise, collinear points dropped (monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<Vec2> h(2 * pts.size());
  std::size_t k = 0;
  // Builds the lower chain from left to right, popping points that do not make a left turn.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Walks back for the upper chain; t keeps the pops from eating into the finished lower chain.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The walk back ends on the starting point again, so the repeat is dropped.
  h.resize(k - 1);
  return h;
}

}  // namespace

float Affine2::MaxScale() const { return std::max(glm::length(c0), glm::length(c1)); }

bool Affine2::NearlyEquals(const Affine2& o, float eps) const {
  auto near = [eps](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; };
  return near(c0, o.c0) && near(c1, o.c1) && near(t, o.t);
}

bool MakeCircle(Vec2 center, float radius, b2CircleShape& out) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.5f * b2_linearSlop) return false;
  out.m_p.Set(center.x, center.y);
  out.m_radius = radius;
  return true;
}

// Takes points in any order and uses their hull, so dents are filled in. The vertex limit applies
// to hull corners, not to the points given.
bool MakeConvexPolygon(const std::vector<Vec2>& points, b2PolygonShape& out) {
  std::vector<Vec2> welded;
  for (Vec2 p : points) {
    if (!Finite(p)) return false;
    bool unique = true;
    for (Vec2 q : welded)
      if (glm::distance(p, q) < kWeld) {
        unique = false;
        break;
      }
    if (unique) welded.push_back(p);
  }
  std::vector<Vec2> hull = Hull(welded);
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
  float area2 = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 p = hull[i], q = hull[(i + 1) % hull.size()];
    // Sums to twice the area, positive because the hull is counter-clockwise: a unit square gives
    // 2.
    area2 += p.x * q.y - q.x * p.y;
  }
  if (area2 * 0.5f < kMinArea) return false;
  // Thinner than Box2D's skin: its solver would misbehave, so leave it out.
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    const float len = glm::distance(a, b);
    float far = 0;
    // Cross divided by edge length is the distance from the edge's line. A 2 by 1 box gives 1 from
    // its long sides and 2 from its short ones. Welding keeps len above zero.
    for (Vec2 p : hull) far = std::max(far, std::fabs(Cross(a, b, p)) / len);
    if (far < kWeld) return false;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
  out.Set(v, static_cast<int32>(hull.size()));
  return true;
}

void EmitChainShapes(const LocalShapes::Chain& chain, const std::function<void(const b2Shape&)>& emit) {
  std::vector<b2Vec2> pts;
  for (Vec2 p : chain.points) {
    if (!Finite(p)) return;
    // Box2D wants neighbours farther apart than a linear slop; keep a margin.
    if (pts.empty() || b2Distance(pts.back(), b2Vec2(p.x, p.y)) > 1.5f * b2_linearSlop) pts.emplace_back(p.x, p.y);
  }
  // Drops end points that repeat the first, since a loop closes itself.
  if (chain.loop)
    while (pts.size() > 1 && b2Distance(pts.front(), pts.back()) <= 1.5f * b2_linearSlop) pts.pop_back();
  if (chain.twoSided) {
    const std::size_t n = pts.size();
    // Four points give 4 segments as a loop and 3 when open; a loop of two gives 1, not the same
    // segment twice.
    const std::size_t segments = chain.loop && n >= 3 ? n : (n >= 2 ? n - 1 : 0);
    for (std::size_t i = 0; i < segments; ++i) {
      b2EdgeShape e;
      e.SetTwoSided(pts[i], pts[(i + 1) % n]);
      emit(e);
    }
    return;
  }
  if (chain.loop) {
    if (pts.size() < 3) return;
    b2ChainShape c;
    c.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    emit(c);
  } else {
    if (pts.size() < 2) return;
    // Ghost ends continue the end segments straight on.
    const b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
    // For (0,0), (1,0), (1,2) prev is (-1,0) and next is (1,4).
    const b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
    b2ChainShape c;
    c.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
    emit(c);
  }
}

}  // namespace engine
