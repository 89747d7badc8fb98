#include "engine/render/BallView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalo = 1.3f;  // super look: picture extends to this radius

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Patch directions on the sphere for paint slots 1 and 2, and the spin dots.
const Vec3 kPatch1[] = {glm::normalize(Vec3{0.0f, 0.8f, 0.6f}), glm::normalize(Vec3{0.7f, -0.5f, 0.5f}),
                        glm::normalize(Vec3{-0.8f, 0.1f, -0.6f}), glm::normalize(Vec3{0.2f, -0.6f, -0.77f})};
const Vec3 kPatch2[] = {glm::normalize(Vec3{-0.6f, -0.7f, 0.38f}), glm::normalize(Vec3{0.75f, 0.6f, -0.28f}),
                        glm::normalize(Vec3{0.1f, 0.2f, -0.97f})};
const Vec3 kDots[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};

// Largest dot product with the directions, through the smooth step.
float PatchCover(const Vec3& n, const Vec3* dirs, int count, float lo, float hi) {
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
  if (useNodeRotation && node()) return node()->rotation();
  return rotation;
}

bool BallView::IsVisible() const { return tint.a > 0 && diameter > 0; }

float BallView::DrawnDiameter() const {
  const float scale = node() ? std::abs(node()->lossyScale().x) : 1.0f;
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

void BallView::Rebuild() {
  const int res = std::clamp(resolution, 16, 256);
  const Quat q = glm::normalize(SurfaceRotation());
  // Everything the picture depends on.
  std::array<float, 32> key{};
  int k = 0;
  auto put = [&](float v) { key[k++] = v; };
  put(static_cast<float>(res));
  put(q.w), put(q.x), put(q.y), put(q.z);
  for (const PaintSlot& s : paint) put(s.color.r), put(s.color.g), put(s.color.b), put(std::clamp(s.strength, 0.f, 1.f));
  put(super ? 1.0f : 0.0f);
  put(lightDirection.x), put(lightDirection.y), put(lightDirection.z);
  put(baseColor.r + 2 * baseColor.g + 4 * baseColor.b + 8 * baseColor.a);
  put(patternColor.r + 2 * patternColor.g + 4 * patternColor.b);
  put(superColor.r + 2 * superColor.g + 4 * superColor.b);
  put(static_cast<float>(reinterpret_cast<std::uintptr_t>(pattern.get()) & 0xffffff));
  if (built_ && texture_ && key == key_) return;
  key_ = key;
  built_ = true;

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
        const float sx = ((x + 0.5f) / res * 2 - 1) * extent;
        const float sy = (1 - (y + 0.5f) / res * 2) * extent;
        g.r = std::sqrt(sx * sx + sy * sy);
        const float rc = std::min(g.r, 0.9999f);
        const float k = rc / std::max(g.r, 1e-6f);
        g.n = {sx * k, sy * k, std::sqrt(1 - rc * rc)};
        const float nl = glm::dot(g.n, light);
        const Vec3 refl = 2 * nl * g.n - light;
        g.shade = 0.38f + 0.62f * std::max(0.0f, nl);  // ambient + diffuse
        g.spec = Pow24(std::max(0.0f, refl.z)) * 0.45f;  // white highlight
        g.coverage = std::clamp((1 + edge - g.r) / edge, 0.0f, 1.0f);
        const float t = std::clamp(1 - (g.r - 1) / (kHalo - 1), 0.0f, 1.0f);
        g.halo = g.r >= 1 ? t * t * 0.7f : 0.0f;
      }
  }

  if (!texture_ || texture_->width() != res)
    texture_ = std::make_shared<Texture>(res, res, std::vector<std::uint8_t>{}, "ball view");
  std::vector<std::uint8_t>& px = texture_->mutablePixels();
  const Texture* skin = pattern && pattern->width() > 0 && pattern->height() > 0 ? pattern.get() : nullptr;
  auto byte = [](float v) { return static_cast<std::uint8_t>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255 + 0.5f); };

  for (std::size_t i = 0, n = geom_.size(); i < n; ++i) {
    const PixelGeom& g = geom_[i];
    Color out = Color::Clear();
    if (g.coverage > 0) {
      const Vec3 local = toLocal * g.n;  // the point on the ball's own surface
      Color c = baseColor;
      if (skin) {
        const float u = std::atan2(local.x, local.z) / (2 * kPi) + 0.5f;
        const float v = std::acos(std::clamp(local.y, -1.0f, 1.0f)) / kPi;
        const int tx = std::clamp(static_cast<int>(u * skin->width()), 0, skin->width() - 1);
        const int ty = std::clamp(static_cast<int>(v * skin->height()), 0, skin->height() - 1);
        const std::uint8_t* s = &skin->pixels()[(static_cast<std::size_t>(ty) * skin->width() + tx) * 4];
        c = Mix(c, Color(s[0] / 255.f, s[1] / 255.f, s[2] / 255.f, 1), s[3] / 255.f);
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
      out = {std::min(1.0f, c.r * g.shade + g.spec), std::min(1.0f, c.g * g.shade + g.spec),
             std::min(1.0f, c.b * g.shade + g.spec), 1};
      if (super) out = Mix(out, superColor, (1 - g.n.z) * (1 - g.n.z) * 0.85f);  // glowing rim
      out.a = g.coverage;
    }
    if (super && g.halo > out.a) {
      // Halo beyond the rim.
      const float keep = out.a;
      out = Mix(superColor, out, keep);
      out.a = std::max(g.halo, keep);
    }
    std::uint8_t* p = &px[i * 4];
    p[0] = byte(out.r);
    p[1] = byte(out.g);
    p[2] = byte(out.b);
    p[3] = byte(out.a);
  }
  texture_->MarkPixelsChanged();
}

void BallView::Draw(DrawContext& ctx) {
  if (!node()) return;
  Rebuild();
  const Vec3 p = node()->position();
  const Vec2 c = ctx.view.Apply({p.x, p.y});
  const float half = DrawnDiameter() * 0.5f * ctx.view.scale;
  const QuadCorners q = {Vec2{c.x - half, c.y - half}, Vec2{c.x + half, c.y - half}, Vec2{c.x + half, c.y + half},
                         Vec2{c.x - half, c.y + half}};
  ctx.renderer.SetBlendMode(BlendMode::Alpha);
  ctx.renderer.DrawQuad(texture_.get(), {0, 0, texture_->width(), texture_->height()}, q, tint);
}

}  // namespace engine
