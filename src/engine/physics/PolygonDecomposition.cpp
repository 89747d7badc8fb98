/*
 * Works on one outline in stages: tolerances come from the bounding box, the points are cleaned
 * and put in counter-clockwise order, and the result is kept whole, cut as a fan, or ear-clipped
 * and merged. After cleaning, pieces are lists of indices into one point array, so a shared edge
 * is found by equal integers instead of by comparing floats. Coordinates are copied out only at
 * the end. The sign tests in the helpers expect counter-clockwise order, so the reversal must come
 * before them.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positive when b lies to the left of the direction from o to a: o (0,0), a (1,0), b (0,1) gives
// 1, and swapping a and b gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Removes repeated points, a closing copy of the first point, and corners that go straight on.
std::vector<Vec2> Clean(const std::vector<Vec2>& in, float lengthEps) {
  std::vector<Vec2> pts;
  pts.reserve(in.size());
  for (Vec2 p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Compares with the last kept point, not the last input point, so a run of tiny steps still
    // yields a point once it has moved far enough.
    if (pts.empty() || glm::distance(p, pts.back()) > lengthEps) pts.push_back(p);
  }
  while (pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= lengthEps) pts.pop_back();
  // Each erase changes the neighbours of nearby corners, so the scan starts again until a whole
  // pass removes nothing.
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
      const float len = glm::distance(a, c);
      // Distance of b from the line a-c, compared with the length tolerance.
      const bool straight = len <= lengthEps || std::fabs(Cross(a, b, c)) <= lengthEps * len;
      // A spike tip has zero area too but must stay: for a (0,0), b (2,0), c (1,0) the dot product
      // is -2, so b is kept.
      const bool foldsBack = glm::dot(b - a, c - b) < 0;
      if (straight && !foldsBack) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on the border count as inside, so a corner touching an ear's edge blocks that ear.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vec2>& pts, const std::vector<int>& poly, float areaEps) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
    if (Cross(a, b, c) < -areaEps) return false;
  }
  return true;
}

// Joins two pieces over their shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<Vec2>& pts, const std::vector<int>& p, const std::vector<int>& q, int maxCorners,
              float areaEps, std::vector<int>& out) {
  // The two corners of the shared edge are in both lists: two triangles give 3 + 3 - 2 = 4.
  if (static_cast<int>(p.size() + q.size()) - 2 > maxCorners) return false;
  const std::size_t np = p.size(), nq = q.size();
  for (std::size_t i = 0; i < np; ++i) {
    const int a = p[i], b = p[(i + 1) % np];
    for (std::size_t j = 0; j < nq; ++j) {
      // Both pieces run counter-clockwise, so their common edge appears in opposite directions.
      // For p {0,1,2} and q {0,2,3} the edge is 2-0 in p and 0-2 in q, and the result is
      // {0,1,2,3}.
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      // p from b round to a, then q's corners strictly between a and b.
      out.clear();
      for (std::size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);
      for (std::size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);
      return IsConvex(pts, out, areaEps);
    }
  }
  return false;
}

}  // namespace

float SignedDoubleArea(const std::vector<Vec2>& outline) {
  float a = 0;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i], q = outline[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

std::vector<std::vector<Vec2>> DecomposeIntoConvex(const std::vector<Vec2>& outline, int maxCorners) {
  std::vector<std::vector<Vec2>> pieces;
  // The fan below advances by maxCorners - 2, which must be at least 1 for its loop to end.
  maxCorners = std::max(3, maxCorners);
  if (outline.size() < 3) return pieces;

  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float size = std::max(glm::distance(lo, hi), 1e-6f);
  const float lengthEps = 1e-5f * size;
  // Areas grow with the square of the size, so this scales with size squared and the decisions do
  // not depend on the outline's units.
  const float areaEps = 1e-9f * size * size;

  std::vector<Vec2> pts = Clean(outline, lengthEps);
  if (pts.size() < 3) return pieces;
  if (SignedDoubleArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  const int n = static_cast<int>(pts.size());

  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i;
  std::vector<std::vector<int>> polys;

  if (IsConvex(pts, all, areaEps)) {
    if (n <= maxCorners) {
      polys.push_back(all);
    } else {
      // A fan from the first corner, each piece sharing an edge with the next.
      for (int start = 1; start < n - 1; start += maxCorners - 2) {
        std::vector<int> piece{0};
        for (int k = start; k < n && static_cast<int>(piece.size()) < maxCorners; ++k) piece.push_back(k);
        if (piece.size() >= 3) polys.push_back(piece);
      }
    }
  } else {
    // Ear clipping.
    std::vector<int> ring = all;
    while (ring.size() > 3) {
      const std::size_t m = ring.size();
      bool clipped = false;
      for (std::size_t i = 0; i < m && !clipped; ++i) {
        const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
        const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
        if (Cross(a, b, c) <= areaEps) continue;  // reflex or flat corner
        bool ear = true;
        for (int k : ring) {
          if (k == ia || k == ib || k == ic) continue;
          if (InTriangle(pts[k], a, b, c)) {
            ear = false;
            break;
          }
        }
        if (!ear) continue;
        polys.push_back({ia, ib, ic});
        // m is out of date after this, but clipped ends the scan before it is used again.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
      }
      if (!clipped) break;  // the outline crosses itself
    }
    if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > areaEps) polys.push_back(ring);

    // Merge neighbouring pieces while they stay convex (bounded effort for huge outlines).
    if (polys.size() <= 256) {
      std::vector<int> merged;
      bool again = true;
      while (again) {
        again = false;
        for (std::size_t i = 0; i < polys.size() && !again; ++i)
          for (std::size_t j = i + 1; j < polys.size() && !again; ++j)
            if (TryMerge(pts, polys[i], polys[j], maxCorners, areaEps, merged)) {
              // j is greater than i, so erasing j does not move piece i. The scan then restarts,
              // because the larger piece may have new partners.
              polys[i] = merged;
              polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
              again = true;
            }
      }
    }
  }

  for (const auto& poly : polys) {
    std::vector<Vec2> piece;
    piece.reserve(poly.size());
    for (int k : poly) piece.push_back(pts[k]);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace engine
