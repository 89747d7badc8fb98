/*
 * Computes the ball as a square RGBA picture, one pixel at a time, and draws it as a single tinted
 * quad. Rebuild does the main work: it snaps the rotation, compares a key of its inputs with the
 * previous one and returns early if they match. Otherwise it refreshes the per-pixel geometry if
 * size or light changed, then colours each pixel by turning its normal into the ball's own frame.
 * PrepareSkin has to fill the skin cache before SampleSkin reads it. Tint, diameter and position
 * act only at draw time, so moving or fading the ball needs no new picture.
 */
#include "engine/render/BallView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {
constexpr float kHalo = 1.3f;  // super look: picture extends to this radius

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; Smooth(0.6, 1.0, 0.8) is 0.5. The
// two edges must differ, because their distance is the divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Patch directions on the sphere for paint slots 1 and 2, and the spin dots.
const Vec3 kPatch1[] = {glm::normalize(Vec3{0.0f, 0.8f, 0.6f}), glm::normalize(Vec3{0.7f, -0.5f, 0.5f}),
                        glm::normalize(Vec3{-0.8f, 0.1f, -0.6f}), glm::normalize(Vec3{0.2f, -0.6f, -0.77f})};
const Vec3 kPatch2[] = {glm::normalize(Vec3{-0.6f, -0.7f, 0.38f}), glm::normalize(Vec3{0.75f, 0.6f, -0.28f}),
                        glm::normalize(Vec3{0.1f, 0.2f, -0.97f})};
// All four lie on the equator, where the seam runs, but reach further from it, so they show as
// bulges on the line.
const Vec3 kDots[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};

// Largest dot product with the directions, through the smooth step.
float PatchCover(const Vec3& n, const Vec3* dirs, int count, float lo, float hi) {
  // With unit vectors the dot product is the cosine of the angle, so lo and hi are cosines: a dot
  // is solid within about 16 degrees (0.96) and gone past about 22 (0.93). The callers pass count
  // by hand, and it must match the array: 4 for kPatch1 and kDots, 3 for kPatch2.
  float best = -1;
  for (int i = 0; i < count; ++i) best = std::max(best, glm::dot(n, dirs[i]));
  return best <= lo ? 0.0f : Smooth(lo, hi, best);
}

float Pow24(float x) {
  const float x3 = x * x * x;
  const float x6 = x3 * x3;
  const float x12 = x6 * x6;
  return x12 * x12;
}

inline Color Mix(const Color& a, const Color& b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Needs an exact match. The -1 must be tested before paint is indexed, as the four accessors below
// do.
int SlotOf(std::string_view name, bool power) {
  static constexpr std::string_view kColors[] = {"_Color_1", "_Color_2", "_Color_3"};
  static constexpr std::string_view kPowers[] = {"_Color_1_power", "_Color_2_power", "_Color_3_power"};
  for (int i = 0; i < 3; ++i)
    if (name == (power ? kPowers[i] : kColors[i])) return i;
  return -1;
}
}  // namespace

bool BallView::SetMaterialColor(std::string_view name, const Color& c) {
  const int i = SlotOf(name, false);
  if (i < 0) return false;
  paint[i].color = c;
  return true;
}

bool BallView::SetMaterialFloat(std::string_view name, float value) {
  const int i = SlotOf(name, true);
  if (i < 0) return false;
  paint[i].strength = value;
  return true;
}

Color BallView::GetMaterialColor(std::string_view name) const {
  const int i = SlotOf(name, false);
  return i < 0 ? Color::Clear() : paint[i].color;
}

float BallView::GetMaterialFloat(std::string_view name) const {
  const int i = SlotOf(name, true);
  return i < 0 ? 0.0f : paint[i].strength;
}

Quat BallView::SurfaceRotation() const {
  // A ball without a node uses its own rotation, even when useNodeRotation is on.
  if (useNodeRotation && node()) return node()->rotation();
  return rotation;
}

bool BallView::IsVisible() const { return tint.a > 0 && diameter > 0; }

float BallView::DrawnDiameter() const {
  const float scale = node() ? std::abs(node()->lossyScale().x) : 1.0f;
  // The super picture reaches out to 1.3 radii, so the quad grows by the same factor and the ball
  // inside keeps its size. At diameter 1 and scale 1 the quad is 1.3 wide and the disc still 1.
  return diameter * scale * (super ? kHalo : 1.0f);
}

bool BallView::WorldBounds(Vec2& min, Vec2& max) const {
  if (!node()) return false;
  const Vec3 p = node()->position();
  const float r = DrawnDiameter() * 0.5f;
  min = {p.x - r, p.y - r};
  max = {p.x + r, p.y + r};
  return true;
}

const Texture& BallView::Picture() {
  Rebuild();
  return *texture_;
}

void BallView::PrepareSkin(const std::shared_ptr<Texture>& skin, int outRadius) {
  SkinCache& c = skin_;
  // outRadius belongs to the check because it decides how often the skin is halved. Edits made to
  // the skin's pixels in place are not noticed.
  if (c.source == skin && c.sourceWidth == skin->width() && c.sourceHeight == skin->height() &&
      c.patternRadius == patternRadius && c.outRadius == outRadius)
    return;
  c.source = skin;
  c.sourceWidth = c.width = skin->width();
  c.sourceHeight = c.height = skin->height();
  c.patternRadius = patternRadius;
  c.outRadius = outRadius;
  c.radius = std::max(0.0f, patternRadius) * c.width;
  const std::vector<std::uint8_t>& src = skin->pixels();
  c.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
  for (std::size_t i = 0, n = std::min(src.size(), c.rgba.size()); i + 3 < n; i += 4) {
    const float a = src[i + 3] * (1.0f / 255);
    // Colour is multiplied by alpha before any averaging, so the hidden colour of transparent
    // texels does not bleed into their neighbours.
    for (int k = 0; k < 3; ++k) c.rgba[i + k] = src[i + k] * (1.0f / 255) * a;
    c.rgba[i + 3] = a;
  }
  // Halve (2 x 2 box) while the skin is much finer than the view, so a spinning
  // pattern does not sparkle.
  while (c.radius > 1.5f * outRadius && c.width >= 2 && c.height >= 2) {
    const int w = c.width / 2, h = c.height / 2;
    std::vector<float> half(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < 4; ++k) {
          auto at = [&](int sx, int sy) { return c.rgba[(static_cast<std::size_t>(sy) * c.width + sx) * 4 + k]; };
          half[(static_cast<std::size_t>(y) * w + x) * 4 + k] =
              0.25f * (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1));
        }
    // Uses the real ratio, not 0.5, because an odd width loses its last column: 129 becomes 64. It
    // has to run before c.width is overwritten.
    c.radius *= static_cast<float>(w) / c.width;
    c.width = w;
    c.height = h;
    c.rgba = std::move(half);
  }
}

inline Color BallView::SampleSkin(const Vec3& local) const {
  // Front view along z: the picture's x to the right, y up; the back half sees it mirrored.
  const SkinCache& c = skin_;
  // The -0.5 makes whole numbers fall on texel centres. In the line below y is subtracted because
  // picture rows run downwards.
  const float fx = c.width * 0.5f + local.x * c.radius - 0.5f;
  const float fy = c.height * 0.5f - local.y * c.radius - 0.5f;
  const float flx = std::floor(fx), fly = std::floor(fy);
  const float ax = fx - flx, ay = fy - fly;
  // Clamping both neighbours repeats the border texel, so a disc that reaches the picture's edge
  // never reads outside the array.
  const int x0 = std::clamp(static_cast<int>(flx), 0, c.width - 1),
            x1 = std::clamp(static_cast<int>(flx) + 1, 0, c.width - 1);
  const int y0 = std::clamp(static_cast<int>(fly), 0, c.height - 1),
            y1 = std::clamp(static_cast<int>(fly) + 1, 0, c.height - 1);
  const float* p00 = &c.rgba[(static_cast<std::size_t>(y0) * c.width + x0) * 4];
  const float* p10 = &c.rgba[(static_cast<std::size_t>(y0) * c.width + x1) * 4];
  const float* p01 = &c.rgba[(static_cast<std::size_t>(y1) * c.width + x0) * 4];
  const float* p11 = &c.rgba[(static_cast<std::size_t>(y1) * c.width + x1) * 4];
  const float w00 = (1 - ax) * (1 - ay), w10 = ax * (1 - ay), w01 = (1 - ax) * ay, w11 = ax * ay;
  auto at = [&](int k) { return p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11; };
  return {at(0), at(1), at(2), at(3)};  // premultiplied
}

void BallView::Rebuild() {
  const int res = std::clamp(resolution, 16, 256);
  // The rotation snapped to a fine grid: a turn too small to move the pattern by about
  // half a pixel keeps the picture as it is.
  Quat q = glm::normalize(SurfaceRotation());
  // At res 96 the step is about 0.0065. A quaternion changes by half the turn angle, so one step
  // is a turn of about 0.013 radians, or 0.6 pixels at the rim 48 pixels out.
  const float step = 1.0f / (1.6f * static_cast<float>(res));
  auto snap = [step](float v) { return std::round(v / step) * step; };
  q = Quat(snap(q.w), snap(q.x), snap(q.y), snap(q.z));
  // Rounding leaves the length slightly off 1, so it is normalized again. A NaN length fails the
  // comparison and gives the identity.
  q = glm::length(q) > 0 ? glm::normalize(q) : QuatIdentity();
  // Everything the picture depends on.
  std::array<float, 32> key{};
  int k = 0;
  // There is no bounds check here: 26 of the 32 entries are filled, and the rest stay 0. New
  // inputs must be added to the key, or a change to them would leave the old picture in place.
  auto put = [&](float v) { key[k++] = v; };
  put(static_cast<float>(res));
  put(q.w), put(q.x), put(q.y), put(q.z);
  for (const PaintSlot& s : paint)
    put(s.color.r), put(s.color.g), put(s.color.b), put(std::clamp(s.strength, 0.f, 1.f));
  put(super ? 1.0f : 0.0f);
  put(lightDirection.x), put(lightDirection.y), put(lightDirection.z);
  put(baseColor.r + 2 * baseColor.g + 4 * baseColor.b + 8 * baseColor.a);
  put(patternColor.r + 2 * patternColor.g + 4 * patternColor.b);
  put(superColor.r + 2 * superColor.g + 4 * superColor.b);
  put(static_cast<float>(reinterpret_cast<std::uintptr_t>(pattern.get()) & 0xffffff));
  put(patternRadius);
  if (built_ && texture_ && key == key_) return;
  key_ = key;
  built_ = true;
  ++rebuilds_;

  // The view normals stay fixed and the pattern lookup turns instead. This is why a spinning ball
  // can reuse geom_.
  const glm::mat3 toLocal = glm::mat3_cast(glm::inverse(q));
  const float extent = super ? kHalo : 1.0f;  // picture covers [-extent, extent]
  const float edge = 2.0f * extent / res;     // one pixel in sphere units, for the soft edge
  const Vec3 light = glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : Vec3{0, 0, 1};

  // What does not turn with the ball — normals, light, edge — is kept per pixel.
  const std::array<float, 5> geomKey{static_cast<float>(res), extent, light.x, light.y, light.z};
  if (geomKey != geomKey_ || geom_.size() != static_cast<std::size_t>(res) * res) {
    geomKey_ = geomKey;
    geom_.assign(static_cast<std::size_t>(res) * res, {});
    for (int y = 0; y < res; ++y)
      for (int x = 0; x < res; ++x) {
        PixelGeom& g = geom_[static_cast<std::size_t>(y) * res + x];
        // Samples at the pixel's centre. The next line flips the sign because row 0 is the top of
        // the picture while y points up.
        const float sx = ((x + 0.5f) / res * 2 - 1) * extent;
        const float sy = (1 - (y + 0.5f) / res * 2) * extent;
        g.r = std::sqrt(sx * sx + sy * sy);
        // Pixels past the rim borrow the normal of the nearest rim point, which keeps the square
        // root below positive and gives the soft edge a valid colour. The 1e-6 guards the division
        // at the exact centre, which an odd res hits.
        const float rc = std::min(g.r, 0.9999f);
        const float toRim = rc / std::max(g.r, 1e-6f);
        g.n = {sx * toRim, sy * toRim, std::sqrt(1 - rc * rc)};
        const float nl = glm::dot(g.n, light);
        const Vec3 refl = 2 * nl * g.n - light;
        // Ambient + diffuse, darkening towards the rim like the ball pictures.
        g.shade = (0.48f + 0.57f * std::max(0.0f, nl)) * (1 - 0.3f * Smooth(0.6f, 1.0f, g.r));
        // A sharp white highlight in a soft sheen, like the ball pictures' gloss.
        const float rz = std::max(0.0f, refl.z);
        const float rz3 = rz * rz * rz;
        g.spec = Pow24(rz) * 0.4f + rz3 * rz3 * 0.22f;
        // Full up to radius 1, half at 1 + edge / 2 and zero from 1 + edge, so the outline fades
        // over one pixel just outside the ball.
        g.coverage = std::clamp((1 + edge - g.r) / edge, 0.0f, 1.0f);
        // Falls from 1 at the rim to 0 at kHalo. At r = 1.15 t is 0.5, so the halo is 0.25 * 0.7 =
        // 0.175.
        const float t = std::clamp(1 - (g.r - 1) / (kHalo - 1), 0.0f, 1.0f);
        g.halo = g.r >= 1 ? t * t * 0.7f : 0.0f;
      }
  }

  if (!texture_ || texture_->width() != res)
    texture_ = std::make_shared<Texture>(res, res, std::vector<std::uint8_t>{}, "ball view");
  std::vector<std::uint8_t>& px = texture_->mutablePixels();
  // Checks that the pixel data really covers width times height, since SampleSkin indexes by those
  // sizes.
  const bool skinned = pattern && pattern->width() > 0 && pattern->height() > 0 &&
                       pattern->pixels().size() >= static_cast<std::size_t>(pattern->width()) * pattern->height() * 4;
  // Passes the ball's radius in picture pixels: 48 at res 96, or 37 with the halo, which takes up
  // part of the picture. If there is no usable skin, the cache is reset and lets go of the old
  // texture.
  if (skinned) PrepareSkin(pattern, std::max(1, static_cast<int>(res * 0.5f / extent + 0.5f)));
  else if (skin_.source) skin_ = SkinCache{};
  auto byte = [](float v) { return static_cast<std::uint8_t>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255 + 0.5f); };

  for (std::size_t i = 0, n = geom_.size(); i < n; ++i) {
    const PixelGeom& g = geom_[i];
    Color out = Color::Clear();
    if (g.coverage > 0) {
      const Vec3 local = toLocal * g.n;  // the point on the ball's own surface
      Color c = baseColor;
      if (skinned) {
        const Color s = SampleSkin(local);  // premultiplied: over the base colour
        c = {c.r * (1 - s.a) + s.r, c.g * (1 - s.a) + s.g, c.b * (1 - s.a) + s.b, 1};
      } else {
        // Seam around the equator and four dots: enough to see the spin.
        const float seam = 1 - Smooth(0.04f, 0.09f, std::abs(local.y));
        const float dots = PatchCover(local, kDots, 4, 0.93f, 0.96f);
        c = Mix(c, patternColor, std::max(seam, dots));
      }
      // Paint: slot 0 everywhere, slots 1 and 2 on patches.
      if (paint[0].strength > 0) c = Mix(c, paint[0].color, paint[0].strength);
      if (paint[1].strength > 0)
        c = Mix(c, paint[1].color, paint[1].strength * PatchCover(local, kPatch1, 4, 0.35f, 0.55f));
      if (paint[2].strength > 0)
        c = Mix(c, paint[2].color, paint[2].strength * PatchCover(local, kPatch2, 3, 0.45f, 0.65f));
      // Shade multiplies the colour but the highlight is added, so gloss shows on a black ball
      // too. The sum is capped at 1.
      out = {std::min(1.0f, c.r * g.shade + g.spec), std::min(1.0f, c.g * g.shade + g.spec),
             std::min(1.0f, c.b * g.shade + g.spec), 1};
      if (super) out = Mix(out, superColor, (1 - g.n.z) * (1 - g.n.z) * 0.85f);  // glowing rim
      // Has to follow the rim glow, because Mix blends alpha as well.
      out.a = g.coverage;
    }
    if (super && g.halo > out.a) {
      // Halo beyond the rim.
      const float keep = out.a;
      // The colour goes from halo to ball by coverage while alpha takes the larger value. With
      // coverage 0.25 and halo 0.6 the pixel is a quarter ball colour at alpha 0.6, so no dark gap
      // opens at the rim.
      out = Mix(superColor, out, keep);
      out.a = std::max(g.halo, keep);
    }
    std::uint8_t* p = &px[i * 4];
    p[0] = byte(out.r);
    p[1] = byte(out.g);
    p[2] = byte(out.b);
    p[3] = byte(out.a);
  }
  // The pixels were overwritten inside the same texture object, so it has to be told that they
  // changed.
  texture_->MarkPixelsChanged();
}

void BallView::Draw(DrawContext& ctx) {
  if (!node()) return;
  // Must come before the quad is drawn, since texture_ is null until the first rebuild.
  Rebuild();
  const Vec3 p = node()->position();
  const Vec2 c = ctx.view.Apply({p.x, p.y});
  // Half the quad's side after the view's scale. It includes the halo, matching the area the
  // picture covers.
  const float half = DrawnDiameter() * 0.5f * ctx.view.scale;
  const QuadCorners q = {Vec2{c.x - half, c.y - half}, Vec2{c.x + half, c.y - half}, Vec2{c.x + half, c.y + half},
                         Vec2{c.x - half, c.y + half}};
  ctx.renderer.SetBlendMode(BlendMode::Alpha);
  ctx.renderer.DrawQuad(texture_.get(), {0, 0, texture_->width(), texture_->height()}, q, tint);
}

}  // namespace engine
