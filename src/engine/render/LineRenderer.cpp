/*
 * Builds a triangle mesh for a polyline whose width and colour run from start to end, with mitred
 * joins and optional round caps, and draws it through the camera's mapping. The setters store
 * values and raise dirty_ and changes_; the mesh itself waits for Rebuild, which Draw and the mesh
 * accessors call first. Width, colour and cap count can change without a setter, so NeedsRebuild
 * also compares them with the values last built. The mesh stays in the line's own coordinates, so
 * moving the node or the camera needs no rebuild.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
}  // namespace

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
  points_ = points;
  dirty_ = true;
  ++changes_;
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  // An index out of range is ignored and leaves the mesh valid.
  if (index < 0 || index >= positionCount()) return;
  points_[index] = p;
  dirty_ = true;
  ++changes_;
}

void LineRenderer::AddPosition(const Vec3& p) {
  points_.push_back(p);
  dirty_ = true;
  ++changes_;
}

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  // New points repeat the last one, or the origin in an empty line. Rebuild skips repeated points,
  // so growing the count shows nothing new until SetPosition moves them.
  const Vec3 fill = points_.empty() ? Vec3{0, 0, 0} : points_.back();
  points_.resize(count, fill);
  dirty_ = true;
  ++changes_;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return points_[index];
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth = start;
  endWidth = end;
  dirty_ = true;
  ++changes_;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor = start;
  endColor = end;
  dirty_ = true;
  ++changes_;
}

bool LineRenderer::IsVisible() const {
  return points_.size() >= 2 && (startColor.a > 0 || endColor.a > 0) && (startWidth > 0 || endWidth > 0);
}

const std::vector<SDL_Vertex>& LineRenderer::meshVertices() {
  Rebuild();
  return mesh_;
}

const std::vector<int>& LineRenderer::meshIndices() {
  Rebuild();
  return indices_;
}

bool LineRenderer::NeedsRebuild() const {
  return dirty_ || builtStartWidth_ != startWidth || builtEndWidth_ != endWidth || !(builtStart_ == startColor) ||
         !(builtEnd_ == endColor) || builtCaps_ != numCapVertices;
}

void LineRenderer::Rebuild() {
  if (!NeedsRebuild()) return;
  // Everything NeedsRebuild looks at is recorded before the early return below, so a line with too
  // few points is not rebuilt on each call.
  dirty_ = false;
  builtStartWidth_ = startWidth;
  builtEndWidth_ = endWidth;
  builtStart_ = startColor;
  builtEnd_ = endColor;
  builtCaps_ = numCapVertices;
  mesh_.clear();
  indices_.clear();

  // Distinct consecutive points only; a zero-length piece has no direction.
  const std::size_t n = points_.size();
  // Scratch shared by the lines built on one thread: it keeps its capacity between calls and must
  // be cleared before use.
  static thread_local std::vector<Vec2> pts;
  static thread_local std::vector<float> along;
  pts.clear();
  along.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p{points_[i].x, points_[i].y};
    // Measured from the last point kept, not the last one given, so a row of tiny steps still
    // yields a point once they add up.
    if (!pts.empty() && glm::length(p - pts.back()) < 1e-7f) continue;
    // Running length from the start: points (0,0), (3,0), (3,4) give 0, 3 and 7, so the middle one
    // takes its width and colour at t = 3/7.
    along.push_back(pts.empty() ? 0.0f : along.back() + glm::length(p - pts.back()));
    pts.push_back(p);
  }
  // The mesh is left empty here, which Draw recognises by its missing indices.
  if (pts.size() < 2) {
    boundsMin_ = boundsMax_ = pts.empty() ? Vec2{0, 0} : pts[0];
    return;
  }
  const std::size_t m = pts.size();
  const float total = along.back();

  auto colourAt = [&](float t) { return ToSdlColor(Lerp(startColor, endColor, t)); };
  auto halfAt = [&](float t) { return 0.5f * Lerp(startWidth, endWidth, t); };
  auto vertex = [&](Vec2 p, SDL_Color c) {
    mesh_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(mesh_.size()) - 1;
  };

  mesh_.reserve(m * 2 + 2 * (numCapVertices + 3));
  indices_.reserve((m - 1) * 6 + 2 * 3 * (numCapVertices + 1));
  boundsMin_ = boundsMax_ = pts[0];
  float maxHalf = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const float t = total > 0 ? along[i] / total : 0.0f;
    const float hw = halfAt(t);
    maxHalf = std::max(maxHalf, std::abs(hw));
    const Vec2 dPrev = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : glm::normalize(pts[1] - pts[0]);
    const Vec2 dNext = i + 1 < m ? glm::normalize(pts[i + 1] - pts[i]) : dPrev;
    // The sum of two unit directions points along the bisector of the corner; on a full turn back
    // they cancel out and leave no direction.
    Vec2 tangent = dPrev + dNext;
    const float tl = glm::length(tangent);
    tangent = tl > 1e-6f ? tangent / tl : dPrev;  // a full turn back: square off
    const Vec2 normal = Perp(tangent);
    // Mitre: keep the strip's width across the join, up to twice the half width.
    const float cosHalf = glm::dot(normal, Perp(dPrev));
    // cosHalf is the cosine of half the turn. A right angle gives about 0.71, so the corner
    // reaches 1.41 half widths; beyond a turn of 120 degrees the 0.5 takes over and stops sharp
    // corners from growing into spikes.
    const float miter = hw / std::max(cosHalf, 0.5f);
    const SDL_Color c = colourAt(t);
    // Left comes first: point i owns vertices 2i and 2i + 1, which the indices and the caps below
    // count on, so no other vertex may be added before this loop ends.
    vertex(pts[i] + normal * miter, c);
    vertex(pts[i] - normal * miter, c);
    boundsMin_ = glm::min(boundsMin_, pts[i]);
    boundsMax_ = glm::max(boundsMax_, pts[i]);
  }
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const int l0 = static_cast<int>(2 * i), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    // Two triangles per piece that share the edge from r0 to l1; the first piece gives 0, 1, 2 and
    // 1, 3, 2.
    indices_.insert(indices_.end(), {l0, r0, l1, r0, r1, l1});
  }

  // Round caps: a half fan at each end.
  if (numCapVertices > 0) {
    // The fan starts and ends on the strip's own two vertices at that end, so no gap opens between
    // cap and line. With numCapVertices 3 the new points lie at 45, 90 and 135 degrees and make
    // four triangles.
    auto cap = [&](std::size_t at, Vec2 outward, float t, int left, int right) {
      const float hw = halfAt(t);
      const SDL_Color c = colourAt(t);
      const int centre = vertex(pts[at], c);
      const Vec2 side = Perp(outward);  // towards the "left" vertex
      int prev = left;
      for (int k = 1; k <= numCapVertices; ++k) {
        const float a = kPi * k / (numCapVertices + 1);  // from side, through outward, to -side
        const Vec2 p = pts[at] + (side * std::cos(a) + outward * std::sin(a)) * hw;
        const int v = vertex(p, c);
        indices_.insert(indices_.end(), {centre, prev, v});
        prev = v;
      }
      indices_.insert(indices_.end(), {centre, prev, right});
    };
    const Vec2 d0 = glm::normalize(pts[1] - pts[0]);
    const Vec2 d1 = glm::normalize(pts[m - 1] - pts[m - 2]);
    // Start: outward is -d0; the strip's left side there is Perp(d0) = -Perp(-d0).
    cap(0, -d0, 0.0f, 1, 0);
    cap(m - 1, d1, 1.0f, static_cast<int>(2 * (m - 1)), static_cast<int>(2 * (m - 1) + 1));
  }
  boundsMin_ -= Vec2(maxHalf * 2, maxHalf * 2);
  boundsMax_ += Vec2(maxHalf * 2, maxHalf * 2);
}

bool LineRenderer::WorldBounds(Vec2& min, Vec2& max) const {
  if (NeedsRebuild()) return false;  // bounds not known yet: no culling this frame
  if (useWorldSpace || !node()) {
    min = boundsMin_;
    max = boundsMax_;
    return true;
  }
  const Mat4 m = node()->localToWorld();
  // All four corners are transformed, since under a rotation any of them can become the outermost
  // on an axis.
  const Vec2 c[4] = {boundsMin_, {boundsMax_.x, boundsMin_.y}, boundsMax_, {boundsMin_.x, boundsMax_.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec4 w = m * Vec4(c[i].x, c[i].y, 0, 1);
    if (i == 0) min = max = Vec2{w.x, w.y};
    min = glm::min(min, Vec2{w.x, w.y});
    max = glm::max(max, Vec2{w.x, w.y});
  }
  return true;
}

bool LineRenderer::LookKey(std::uint64_t& key) const {
  if (blendMode != BlendMode::Alpha) return false;
  const float look[] = {startWidth,   endWidth,   startColor.r, startColor.g, startColor.b,
                        startColor.a, endColor.r, endColor.g,   endColor.b,   endColor.a};
  // changes_ stands in for the points, which are not hashed themselves, so code that alters
  // points_ has to raise it. The + 1 keeps 0 for lines in world space, apart from a node at pose
  // version 0.
  key = HashLook(InstanceId(), changes_, points_.size(), static_cast<std::uint64_t>(numCapVertices),
                 static_cast<std::uint64_t>(sortingOrder),
                 useWorldSpace ? 0u : (node() ? node()->poseVersion() : 0u) + 1u);
  // Widths and colours are hashed by value because writing the fields directly does not raise
  // changes_.
  key = HashLook(key, HashFloats(look, sizeof look / sizeof look[0]));
  return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
  Rebuild();
  if (indices_.empty()) return;
  ViewTransform v = ctx.view;
  if (!useWorldSpace && node()) {
    // Fold the node transform into the view.
    const Mat4 m = node()->localToWorld();
    // glm stores columns: m[0] and m[1] are where the node's x and y axes go, and m[3] is its
    // translation. The z parts are dropped.
    const float a = m[0].x, b = m[0].y, c = m[1].x, d = m[1].y, tx = m[3].x, ty = m[3].y;
    ViewTransform o = v;
    // Node first, then camera, in one mapping, so each vertex is transformed once. With 60 pixels
    // per unit and no roll, a node at x = 2 adds 120 to tx.
    v.a = o.a * a + o.c * b;
    v.b = o.b * a + o.d * b;
    v.c = o.a * c + o.c * d;
    v.d = o.b * c + o.d * d;
    v.tx = o.a * tx + o.c * ty + o.tx;
    v.ty = o.b * tx + o.d * ty + o.ty;
  }
  auto& out = ctx.scratch;
  // The scratch only grows and may hold vertices of a larger earlier draw, so the span below is
  // cut to mesh_.size() and not out.size().
  if (out.size() < mesh_.size()) out.resize(mesh_.size());
  for (std::size_t i = 0; i < mesh_.size(); ++i) {
    const SDL_Vertex& s = mesh_[i];
    const Vec2 p = v.Apply({s.position.x, s.position.y});
    out[i] = SDL_Vertex{{p.x, p.y}, s.color, {0, 0}};
  }
  ctx.renderer.SetBlendMode(blendMode);
  ctx.renderer.DrawGeometry(static_cast<Texture*>(nullptr), std::span<const SDL_Vertex>(out.data(), mesh_.size()),
                            indices_);
}

}  // namespace engine
