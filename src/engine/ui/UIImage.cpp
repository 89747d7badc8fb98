/*
 * Turns a sprite, or a plain colour when there is none, into triangles for the UI. PopulateMesh
 * works out the target rect and the texture region, optionally shrinks the rect to the sprite's
 * proportions, and hands both to one of three builders that append to the given mesh. The sliced
 * and filled builders fall back to the simple quad when their special shape is not needed. Nothing
 * is cached: the result follows from the current fields and the RectTransform's rect on each call.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kReferencePixelsPerUnit = 100;
constexpr float kPi = 3.14159265358979f;

// Maps a point of the rect linearly into the texture region. With x 10 and width 200, a point at x
// 60 lies at 0.25 of the way. A zero width or height yields fraction 0 instead of a division by
// zero.
Vec2 UvAt(Vec2 p, const UIRect& r, Vec2 uvMin, Vec2 uvMax) {
  const Vec2 t((r.width != 0 ? (p.x - r.x) / r.width : 0), (r.height != 0 ? (p.y - r.y) / r.height : 0));
  return uvMin + t * (uvMax - uvMin);
}

}  // namespace

Texture* UIImage::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

Vec2 UIImage::PreferredSize() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {0, 0};
  // A 64-pixel-wide sprite at 50 pixels per unit gets k = 2 and so a preferred width of 128 canvas
  // units.
  const float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  return {sprite->rect.w * k, sprite->rect.h * k};
}

void UIImage::SetNativeSize() {
  if (sprite) rectTransform()->SetSizeDelta(PreferredSize());
}

void UIImage::PopulateMesh(UIMesh& mesh) const {
  UIRect r = rectTransform()->rect();
  // The default covers the whole texture. Its y values are swapped because v runs down while the
  // rect's y runs up.
  Vec2 uvMin(0, 1), uvMax(1, 0);
  const Texture* tex = mainTexture();
  if (sprite && tex && tex->width() > 0 && tex->height() > 0) {
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // In a 256x128 texture, a sprite rect at (64, 32) sized 64x32 gives uvMin (0.25, 0.5) and
    // uvMax (0.5, 0.25).
    uvMin = {sprite->rect.x / w, (sprite->rect.y + sprite->rect.h) / h};
    uvMax = {(sprite->rect.x + sprite->rect.w) / w, sprite->rect.y / h};
  }
  if (preserveAspect && type != ImageType::Sliced && sprite && sprite->rect.w > 0 && sprite->rect.h > 0 &&
      r.width > 0 && r.height > 0) {
    const float aspect = static_cast<float>(sprite->rect.w) / sprite->rect.h;
    // The centre is taken before the size changes, so the rect shrinks around it. A square sprite
    // in a 200x100 rect becomes 100x100, moved in by 50 on the left.
    const Vec2 c = r.center();
    if (r.width / r.height > aspect) r.width = r.height * aspect;
    else r.height = r.width / aspect;
    r.x = c.x - r.width * 0.5f;
    r.y = c.y - r.height * 0.5f;
  }
  switch (type) {
    case ImageType::Simple: AddSimple(mesh, r, uvMin, uvMax); break;
    case ImageType::Sliced: AddSliced(mesh, r, uvMin, uvMax); break;
    case ImageType::Filled: AddFilled(mesh, r, uvMin, uvMax); break;
  }
}

void UIImage::AddSimple(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const {
  mesh.AddQuad(r.min(), r.max(), uvMin, uvMax, color);
}

void UIImage::AddSliced(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const {
  const Texture* tex = mainTexture();
  if (!sprite || !tex || sprite->pixelsPerUnit <= 0 || sliceBorder == Vec4(0)) {
    AddSimple(mesh, r, uvMin, uvMax);
    return;
  }
  // Border widths in canvas units, shrunk together when the rect is too small for them.
  const float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  Vec4 b = glm::max(sliceBorder, Vec4(0)) * k;
  // Left 30 and right 10 in a width of 20 are scaled by 0.5 to 15 and 5, so the borders meet
  // without crossing.
  if (b.x + b.z > std::abs(r.width) && b.x + b.z > 0) {
    const float s = std::abs(r.width) / (b.x + b.z);
    b.x *= s, b.z *= s;
  }
  if (b.y + b.w > std::abs(r.height) && b.y + b.w > 0) {
    const float s = std::abs(r.height) / (b.y + b.w);
    b.y *= s, b.w *= s;
  }
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  // Texture cuts use the authored border in pixels, not the shrunken b, so a squeezed corner still
  // shows its whole part of the sprite. A left border of 16 in a 128-wide texture cuts at 0.125
  // past uvMin.x.
  const float us[4] = {uvMin.x, uvMin.x + sliceBorder.x / tw, uvMax.x - sliceBorder.z / tw, uvMax.x};
  // v runs down the texture: uvMin.y is the bottom of the sprite.
  const float vs[4] = {uvMin.y, uvMin.y - sliceBorder.y / th, uvMax.y + sliceBorder.w / th, uvMax.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips empty cells, such as the left column when the left border is 0.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
}

void UIImage::AddFilled(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const {
  // NaN would pass through clamp unchanged, so non-finite amounts count as 0 and draw nothing.
  const float f = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vec2 mn = r.min(), mx = r.max();
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // With width 200 and f 0.25 the strip is 50 long; origin 1 keeps the far end and moves the
    // near edge instead.
    const float len = (mx[axis] - mn[axis]) * f;
    if (fillOrigin == 1) mn[axis] = mx[axis] - len;
    else mx[axis] = mn[axis] + len;
    // Texture coordinates are measured against the uncut rect, so the picture is cropped, not
    // squeezed.
    mesh.AddQuad(mn, mx, UvAt(mn, r, uvMin, uvMax), UvAt(mx, r, uvMin, uvMax), color);
    return;
  }
  if (f >= 1) {
    AddSimple(mesh, r, uvMin, uvMax);
    return;
  }
  // Radial: a fan from the centre through the rect's edge, from the origin direction
  // around by f of a full turn.
  static const Vec2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const Vec2 d0 = kOrigins[std::clamp(fillOrigin, 0, 3)];
  const Vec2 c = r.center();
  const Vec2 half(r.width * 0.5f, r.height * 0.5f);
  const float dir = fillClockwise ? -1.0f : 1.0f;  // rotation sign in a y-up plane
  const float sweep = f * 2.0f * kPi;
  // Rotates the origin direction by the angle, then extends it to the nearer of the vertical and
  // horizontal sides. A nearly zero component is skipped, since that direction never reaches the
  // matching side.
  auto edgePoint = [&](float angle) {
    const float ca = std::cos(angle), sa = std::sin(angle) * dir;
    const Vec2 d(d0.x * ca - d0.y * sa, d0.x * sa + d0.y * ca);
    float t = 1e30f;
    if (std::abs(d.x) > 1e-7f) t = std::min(t, std::abs(half.x) / std::abs(d.x));
    if (std::abs(d.y) > 1e-7f) t = std::min(t, std::abs(half.y) / std::abs(d.y));
    return c + d * t;
  };
  // Angle from the origin direction, measured the way the fill turns and brought into 0..2 pi.
  // From the bottom going clockwise, a square's lower-left corner is at pi / 4.
  auto angleOf = [&](Vec2 v) {
    const float cross = d0.x * v.y - d0.y * v.x;  // > 0: counter-clockwise of d0
    float a = std::atan2(cross * dir, glm::dot(d0, v));
    if (a < 0) a += 2.0f * kPi;
    return a;
  };
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 k : {r.min(), Vec2(r.xMin(), r.yMax()), r.max(), Vec2(r.xMax(), r.yMin())}) {
    const float a = angleOf(k - c);
    // Only corners strictly inside the sweep join the outline. A quarter fill of a square from the
    // bottom has one: bottom middle, corner, left middle.
    if (a > 1e-6f && a < sweep) corners.push_back({a, k});
  }
  // The fan joins neighbouring points, so they must follow the sweep or its triangles would
  // overlap.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> pts;
  pts.push_back(edgePoint(0));
  for (const auto& k : corners) pts.push_back(k.second);
  pts.push_back(edgePoint(sweep));
  const int ic = mesh.AddVertex(c, UvAt(c, r, uvMin, uvMax), color);
  int prev = mesh.AddVertex(pts[0], UvAt(pts[0], r, uvMin, uvMax), color);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const int cur = mesh.AddVertex(pts[i], UvAt(pts[i], r, uvMin, uvMax), color);
    mesh.AddTriangle(ic, prev, cur);
    prev = cur;
  }
}

}  // namespace engine
