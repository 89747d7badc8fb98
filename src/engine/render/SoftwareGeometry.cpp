#include "engine/render/SoftwareGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// SDL keeps triangle corners with one fractional bit, so its area is four times ours in
// pixels; the products it forms must stay below 2^31. Half of that leaves a margin for
// its rounding.
constexpr double kSafeProduct = 1073741824.0;  // 2^30
// Corners farther out than this do not fit its fixed-point coordinates.
constexpr float kMaxCoordinate = 16777216.0f;  // 2^24 pixels
// Its scaled copies overflow past 32768 pixels: a rectangle reaching farther than this
// beyond the target goes as clipped triangles instead.
constexpr float kMaxCopyReach = 8192.0f;
// Triangles are clipped to the target, so a handful of levels (four pieces each) is
// plenty for any texture that fits in memory.
constexpr int kMaxSplitDepth = 8;
// Clipping margin in pixels: clipped edges lie outside every pixel centre.
constexpr float kClipMargin = 1.0f;

double Cross(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
         (double(b.position.y) - a.position.y) * (double(c.position.x) - a.position.x);
}

bool Finite(const SDL_Vertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
         std::isfinite(v.tex_coord.y);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// What SDL multiplies the triangle's fixed-point area by, times that area.
double Load(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th) {
  double largest = 1;
  if (tw > 0 && th > 0)
    for (const SDL_Vertex* v : {&a, &b, &c})
      largest =
          std::max({largest, std::abs(double(v->tex_coord.x)) * tw + 1, std::abs(double(v->tex_coord.y)) * th + 1});
  if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color)) largest = std::max(largest, 256.0);
  return 4 * std::abs(Cross(a, b, c)) * largest;
}

Uint8 Mid(Uint8 a, Uint8 b) { return static_cast<Uint8>((a + b + 1) / 2); }

// Midpoint of an edge; the same whichever way round the edge is given, so triangles
// that share an edge split it at the same point.
SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
  m.color = {Mid(a.color.r, b.color.r), Mid(a.color.g, b.color.g), Mid(a.color.b, b.color.b),
             Mid(a.color.a, b.color.a)};
  return m;
}

Uint8 Lerp(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L)); }

// Where the edge p–q crosses the line x = at (vertical) or y = at. Worked out from the
// edge in one fixed order, so two triangles sharing the edge get the same point.
SDL_Vertex Crossing(SDL_Vertex p, SDL_Vertex q, bool vertical, float at) {
  if (q.position.x < p.position.x || (q.position.x == p.position.x && q.position.y < p.position.y)) std::swap(p, q);
  const float p0 = vertical ? p.position.x : p.position.y, q0 = vertical ? q.position.x : q.position.y;
  const float t = q0 == p0 ? 0 : std::clamp((at - p0) / (q0 - p0), 0.0f, 1.0f);
  SDL_Vertex r;
  if (vertical) r.position = {at, p.position.y + (q.position.y - p.position.y) * t};
  else r.position = {p.position.x + (q.position.x - p.position.x) * t, at};
  r.tex_coord = {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
                 p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t};
  r.color = {Lerp(p.color.r, q.color.r, t), Lerp(p.color.g, q.color.g, t), Lerp(p.color.b, q.color.b, t),
             Lerp(p.color.a, q.color.a, t)};
  return r;
}

// A whole number of texels, give or take rounding; the value in out.
bool WholeTexels(float value, int& out) {
  const float r = std::round(value);
  if (std::abs(value - r) > 1e-3f) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace

bool SoftwareGeometry::FitsRasterizer(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th) {
  for (const SDL_Vertex* v : {&a, &b, &c})
    if (!(std::abs(v->position.x) <= kMaxCoordinate && std::abs(v->position.y) <= kMaxCoordinate)) return false;
  return Load(a, b, c, tw, th) <= kSafeProduct;
}

void SoftwareGeometry::Submit(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                              std::span<const int> indices, int targetW, int targetH) {
  renderer_ = renderer;
  texture_ = texture;
  tw_ = th_ = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw_, &th_) != 0) return;
  targetW_ = static_cast<float>(targetW);
  targetH_ = static_cast<float>(targetH);
  steps_.clear();
  copies_.clear();
  triangles_.clear();

  // Sort the batch into copies and clipped triangles, keeping the drawing order.
  const std::size_t n = indices.size() / 3 * 3;
  auto vertex = [&](std::size_t i) -> const SDL_Vertex& { return vertices[static_cast<std::size_t>(indices[i])]; };
  for (std::size_t i = 0; i < n;) {
    if (i + 6 <= n) {
      const SDL_Vertex* quad[6];
      for (int k = 0; k < 6; ++k) quad[k] = &vertex(i + k);
      Copy copy;
      if (AsCopy(quad, copy)) {
        steps_.push_back({true, copies_.size(), 1});
        copies_.push_back(copy);
        i += 6;
        continue;
      }
    }
    const std::size_t before = triangles_.size() / 3;
    AddClipped(vertex(i), vertex(i + 1), vertex(i + 2));
    const std::size_t added = triangles_.size() / 3 - before;
    if (added) {
      if (!steps_.empty() && !steps_.back().isCopy) steps_.back().count += added;
      else steps_.push_back({false, before, added});
    }
    i += 3;
  }

  // One depth for the whole batch: neighbours split alike keep meeting edge to edge.
  int depth = 0;
  for (std::size_t t = 0; t + 3 <= triangles_.size(); t += 3)
    depth = std::max(depth, DepthNeeded(triangles_[t], triangles_[t + 1], triangles_[t + 2]));

  for (const Step& step : steps_) {
    if (step.isCopy) {
      DrawCopy(copies_[step.first]);
      continue;
    }
    for (std::size_t t = step.first; t < step.first + step.count; ++t)
      Split(triangles_[3 * t], triangles_[3 * t + 1], triangles_[3 * t + 2], depth);
  }
}

void SoftwareGeometry::AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  if (!Finite(a) || !Finite(b) || !Finite(c)) return;
  if (Cross(a, b, c) == 0) return;  // covers nothing
  const float x0 = -kClipMargin, y0 = -kClipMargin, x1 = targetW_ + kClipMargin, y1 = targetH_ + kClipMargin;
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  if (maxX < x0 || maxY < y0 || minX > x1 || minY > y1) return;  // off the target
  if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
    triangles_.insert(triangles_.end(), {a, b, c});
    return;
  }
  // Clip against each side in turn (a triangle clipped by four sides has at most seven
  // corners).
  std::array<SDL_Vertex, 8> poly{a, b, c}, next{};
  std::size_t count = 3;
  struct Side {
    bool vertical;
    float at;
    bool keepAbove;
  };
  const Side sides[4] = {{true, x0, true}, {true, x1, false}, {false, y0, true}, {false, y1, false}};
  for (const Side& side : sides) {
    auto inside = [&](const SDL_Vertex& v) {
      const float p = side.vertical ? v.position.x : v.position.y;
      return side.keepAbove ? p >= side.at : p <= side.at;
    };
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const SDL_Vertex& cur = poly[i];
      const SDL_Vertex& prev = poly[(i + count - 1) % count];
      if (inside(cur)) {
        if (!inside(prev)) next[out++] = Crossing(prev, cur, side.vertical, side.at);
        next[out++] = cur;
      } else if (inside(prev)) {
        next[out++] = Crossing(prev, cur, side.vertical, side.at);
      }
    }
    poly = next;
    count = out;
    if (count < 3) return;
  }
  for (std::size_t i = 1; i + 1 < count; ++i) {
    if (Cross(poly[0], poly[i], poly[i + 1]) == 0) continue;
    triangles_.insert(triangles_.end(), {poly[0], poly[i], poly[i + 1]});
  }
}

int SoftwareGeometry::DepthNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
  double load = Load(a, b, c, tw_, th_);
  int depth = 0;
  while (load > kSafeProduct && depth < kMaxSplitDepth) {
    load /= 4;  // each level quarters the area
    ++depth;
  }
  return depth;
}

// One triangle a call: given several, SDL's software path takes pairs of neighbouring
// triangles that look like a rectangle for one and draws them as a copy, which loses or
// misplaces pieces of a split triangle.
void SoftwareGeometry::Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
  if (depth == 0) {
    if (!FitsRasterizer(a, b, c, tw_, th_)) return;  // beyond the deepest split: not drawable
    const SDL_Vertex tri[3] = {a, b, c};
    SDL_RenderGeometry(renderer_, texture_, tri, 3, nullptr, 0);
    return;
  }
  const SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Split(a, ab, ca, depth - 1);
  Split(ab, b, bc, depth - 1);
  Split(ca, bc, c, depth - 1);
  Split(ab, bc, ca, depth - 1);
}

// Two triangles that make an axis-aligned rectangle of one colour, with the texture
// mapped straight onto it (possibly mirrored), as a copy. False when they are anything
// else.
bool SoftwareGeometry::AsCopy(const SDL_Vertex* q[6], Copy& copy) const {
  float x0 = q[0]->position.x, x1 = x0, y0 = q[0]->position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    x0 = std::min(x0, q[k]->position.x);
    x1 = std::max(x1, q[k]->position.x);
    y0 = std::min(y0, q[k]->position.y);
    y1 = std::max(y1, q[k]->position.y);
  }
  if (!(x0 < x1 && y0 < y1)) return false;  // also false for NaN
  if (!(x0 > -kMaxCopyReach && y0 > -kMaxCopyReach && x1 < targetW_ + kMaxCopyReach && y1 < targetH_ + kMaxCopyReach))
    return false;
  // Corner of every vertex (bit 0: right, bit 1: bottom); the texture coordinate must
  // follow the x and y alone.
  float u[2] = {0, 0}, v[2] = {0, 0};
  bool haveU[2] = {false, false}, haveV[2] = {false, false};
  int seen[2] = {0, 0};
  for (int k = 0; k < 6; ++k) {
    const SDL_Vertex& p = *q[k];
    if (!SameColor(p.color, q[0]->color)) return false;
    const bool right = p.position.x == x1, bottom = p.position.y == y1;
    if (!right && p.position.x != x0) return false;
    if (!bottom && p.position.y != y0) return false;
    if (!std::isfinite(p.tex_coord.x) || !std::isfinite(p.tex_coord.y)) return false;
    if (haveU[right] && std::abs(u[right] - p.tex_coord.x) > 1e-6f) return false;
    if (haveV[bottom] && std::abs(v[bottom] - p.tex_coord.y) > 1e-6f) return false;
    u[right] = p.tex_coord.x;
    v[bottom] = p.tex_coord.y;
    haveU[right] = haveV[bottom] = true;
    seen[k / 3] |= 1 << (int(right) | int(bottom) << 1);
  }
  // Each triangle is half the rectangle: three corners, the two missing ones opposite.
  auto missing = [](int mask) {
    for (int c = 0; c < 4; ++c)
      if (mask == (0xF & ~(1 << c))) return c;
    return -1;
  };
  const int m0 = missing(seen[0]), m1 = missing(seen[1]);
  if (m0 < 0 || m1 < 0 || m1 != 3 - m0) return false;

  copy.src = {};
  copy.flip = SDL_FLIP_NONE;
  if (texture_) {
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    if (!WholeTexels(std::min(u[0], u[1]) * tw_, sx0) || !WholeTexels(std::max(u[0], u[1]) * tw_, sx1) ||
        !WholeTexels(std::min(v[0], v[1]) * th_, sy0) || !WholeTexels(std::max(v[0], v[1]) * th_, sy1))
      return false;
    if (sx0 < 0 || sy0 < 0 || sx1 > tw_ || sy1 > th_ || sx1 <= sx0 || sy1 <= sy0) return false;
    copy.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    if (u[0] > u[1]) copy.flip |= SDL_FLIP_HORIZONTAL;
    if (v[0] > v[1]) copy.flip |= SDL_FLIP_VERTICAL;
  }
  // The pixels whose centres lie inside, as the triangles would cover.
  const float dx0 = std::round(x0), dx1 = std::round(x1), dy0 = std::round(y0), dy1 = std::round(y1);
  copy.dst = {dx0, dy0, dx1 - dx0, dy1 - dy0};
  copy.color = q[0]->color;
  return true;
}

void SoftwareGeometry::DrawCopy(const Copy& copy) {
  if (copy.dst.w <= 0 || copy.dst.h <= 0) return;  // covers no pixel centre
  const SDL_Color c = copy.color;
  if (texture_) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture_, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture_, &a);
    SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture_, c.a);
    if (copy.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture_, &copy.src, &copy.dst);
    else
      SDL_RenderCopyExF(renderer_, texture_, &copy.src, &copy.dst, 0, nullptr,
                        static_cast<SDL_RendererFlip>(copy.flip));
    // The queued copy keeps the colour it was given.
    SDL_SetTextureColorMod(texture_, r, g, b);
    SDL_SetTextureAlphaMod(texture_, a);
  } else {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &copy.dst);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  }
}

}  // namespace engine
