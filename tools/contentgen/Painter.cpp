/*
 * Turns JSON layer descriptions into canvas pixels. PaintLayers walks the list in order and hands
 * each entry to PaintLayer, which samples the shape's signed distance into a map, derives coverage
 * from it, lays down shadow and glow, and then runs the fill colour through the remaining effects
 * pixel by pixel. The maps are indexed from the corner of a clipped region, while shape, fill and
 * canvas use canvas coordinates, so R.x0 and R.y0 link the two. Layers share only the canvas, and
 * their order decides what covers what.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Fill.h"
#include "Noise.h"

namespace cg {

namespace {

// The default applies only when the key is absent; a value that is present but not a number makes
// get throw.
float Num(const nlohmann::json& j, const char* k, float d) { return j.contains(k) ? j[k].get<float>() : d; }

// Anything but a string counts as "over", while an unknown string throws, so a misspelt mode is
// reported and not painted as a normal layer.
Blend ParseBlend(const nlohmann::json& j) {
  const std::string b = j.is_string() ? j.get<std::string>() : "over";
  if (b == "over") return Blend::Over;
  if (b == "add") return Blend::Add;
  if (b == "multiply") return Blend::Multiply;
  if (b == "screen") return Blend::Screen;
  if (b == "erase") return Blend::Erase;
  throw std::runtime_error("unknown blend '" + b + "'");
}

struct Region {
  int x0, y0, w, h;
};

// Works in place and divides by the length, so the vector must not be zero. The normals built
// below meet this by starting from a z of 1.
void Normalize3(float& x, float& y, float& z) {
  const float l = std::sqrt(x * x + y * y + z * z);
  x /= l;
  y /= l;
  z /= l;
}

// Paints a blurred, shifted copy of the coverage (shadows and glows).
void PaintHalo(Canvas& cv, const Region& R, const Map& cov, const nlohmann::json& j, const Palette& pal,
               bool defaultAdd) {
  Map m = cov;
  const float spread = Num(j, "spread", 0);
  if (spread > 0) {  // grow before blurring: blur, then push the soft edge outward
    Blur(m, spread);
    // The factor 2.5 makes every blurred value from 0.4 up fully solid, which moves the visible
    // edge outward before the second blur softens it again.
    for (float& v : m.v) v = std::min(1.f, v * 2.5f);
  }
  Blur(m, Num(j, "blur", 8));
  m = Shift(m, static_cast<int>(std::lround(Num(j, "dx", 0))), static_cast<int>(std::lround(Num(j, "dy", 0))));
  const Rgba c = ParseColor(j.contains("color") ? j["color"] : nlohmann::json("#000000A0"), pal);
  const float strength = Num(j, "strength", 1);
  const Blend mode = j.contains("blend") ? ParseBlend(j["blend"]) : (defaultAdd ? Blend::Add : Blend::Over);
  const bool outside = j.value("outside_only", false);
  for (int y = 0; y < R.h; ++y)
    for (int x = 0; x < R.w; ++x) {
      float a = std::min(1.f, m.at(x, y) * strength);
      // Uses the original coverage, neither blurred nor shifted, so the halo is cut exactly where
      // the shape lies and cannot show through a translucent body.
      if (outside) a *= 1 - cov.at(x, y);
      if (a > 0) BlendPixel(cv.px(R.x0 + x, R.y0 + y), c, a, mode);
    }
}

}  // namespace

// A missing shape covers everything and a missing fill is white. A "seed" in the layer replaces
// the one passed in, which keeps its noise unchanged when the layer moves within the list.
void PaintLayer(Canvas& cv, const nlohmann::json& L, const Palette& pal, const ShapeContext& ctx, unsigned seed) {
  if (!L.is_object()) throw std::runtime_error("a layer must be an object: " + L.dump());
  seed = L.value("seed", seed);
  auto shape = MakeShape(L.contains("shape") ? L["shape"] : nlohmann::json{{"type", "all"}}, ctx);
  auto fill = MakeFill(L.contains("fill") ? L["fill"] : nlohmann::json("#FFFFFF"), pal, seed);
  // The lower limit of 0.5 keeps the division by feather below away from zero.
  const float feather = std::max(0.5f, Num(L, "feather", 1));
  const float opacity = Num(L, "opacity", 1);
  const Blend mode = ParseBlend(L.contains("blend") ? L["blend"] : nlohmann::json("over"));

  // Region: the shape's box grown by the reach of the effects, clipped to the canvas.
  float margin = feather + 2;
  for (const char* k : {"shadow", "glow"})
    if (L.contains(k)) {
      const auto& e = L[k];
      // The defaults must match those in PaintHalo, or the halo would be cut off at the region's
      // border. With blur 8 and dy 4 the margin is 24 + 4 + 4 = 32 pixels.
      margin = std::max(margin, 3 * Num(e, "blur", 8) + 3 * Num(e, "spread", 0) + std::fabs(Num(e, "dx", 0)) +
                                    std::fabs(Num(e, "dy", 0)) + 4);
    }
  Box b = shape->Bounds();
  Region R;
  R.x0 = std::max(0, static_cast<int>(std::floor(b.x0 - margin)));
  R.y0 = std::max(0, static_cast<int>(std::floor(b.y0 - margin)));
  const int x1 = std::min(cv.w, static_cast<int>(std::ceil(b.x1 + margin)));
  const int y1 = std::min(cv.h, static_cast<int>(std::ceil(b.y1 + margin)));
  R.w = x1 - R.x0;
  R.h = y1 - R.y0;
  // A shape wholly off the canvas ends here, after its shape, fill and blend mode have been
  // parsed, so mistakes in those still throw.
  if (R.w <= 0 || R.h <= 0) return;

  Map dist(R.w, R.h), cov(R.w, R.h);
  for (int y = 0; y < R.h; ++y)
    for (int x = 0; x < R.w; ++x) {
      const float d = shape->Dist(R.x0 + x + 0.5f, R.y0 + y + 0.5f);
      dist.at(x, y) = d;
      // Distance is negative inside. With feather 1, a distance of -0.5 gives 1, the outline
      // itself 0.5, and +0.5 gives 0.
      cov.at(x, y) = std::clamp(0.5f - d / feather, 0.f, 1.f);
    }

  // Both halos go down before the body so that it covers them. They take the plain coverage, so
  // the layer's opacity and clipping do not affect them.
  if (L.contains("shadow")) PaintHalo(cv, R, cov, L["shadow"], pal, false);
  if (L.contains("glow")) PaintHalo(cv, R, cov, L["glow"], pal, true);

  // Height map of the bevel.
  Map height;
  float bevelW = 0, depth = 0, hl = 0, sh = 0, lx = -1, ly = -1, lz = 1;
  if (L.contains("bevel")) {
    const auto& e = L["bevel"];
    bevelW = Num(e, "width", 6);
    depth = Num(e, "depth", 1);
    hl = Num(e, "highlight", 0.5f);
    sh = Num(e, "shade", 0.5f);
    if (e.contains("light")) {
      lx = e["light"][0].get<float>();
      ly = e["light"][1].get<float>();
    }
    // The "light" entry gives only x and y here; the height of the light comes from "elevation".
    lz = Num(e, "elevation", 1.2f);
    Normalize3(lx, ly, lz);
    const std::string profile = e.value("profile", std::string("round"));
    height = Map(R.w, R.h);
    for (std::size_t i = 0; i < dist.v.size(); ++i) {
      // Runs from 0 at the outline to 1 at bevelW pixels inside. With width 6 and distance -3, t
      // is 0.5, which gives 0.87 for "round", 0.5 for "smooth" and 1 for "groove"; another profile
      // name keeps the straight ramp.
      const float t = std::clamp(-dist.v[i] / bevelW, 0.f, 1.f);
      float h = t;
      if (profile == "round") h = std::sqrt(std::max(0.f, 1 - (1 - t) * (1 - t)));
      else if (profile == "smooth") h = t * t * (3 - 2 * t);
      else if (profile == "groove") h = std::sin(t * 3.14159f);
      height.v[i] = h;
    }
    if (e.contains("soften")) Blur(height, e["soften"].get<float>());
  }
  Map innerGlow, innerShadow;
  if (L.contains("inner_glow")) {
    innerGlow = cov;
    Blur(innerGlow, Num(L["inner_glow"], "blur", 6));
  }
  if (L.contains("inner_shadow")) {
    innerShadow = cov;
    Blur(innerShadow, Num(L["inner_shadow"], "blur", 6));
    innerShadow = Shift(innerShadow, static_cast<int>(std::lround(Num(L["inner_shadow"], "dx", 0))),
                        static_cast<int>(std::lround(Num(L["inner_shadow"], "dy", 0))));
  }
  const bool sphere = L.contains("sphere");
  float scx = 0, scy = 0, sr = 1, amb = 0.4f, spec = 0.5f, shine = 24, slx = -0.5f, sly = -0.6f, slz = 0.8f, rim = 0;
  if (sphere) {
    const auto& e = L["sphere"];
    const Box sb = shape->Bounds();
    scx = e.contains("c") ? e["c"][0].get<float>() : (sb.x0 + sb.x1) / 2;
    scy = e.contains("c") ? e["c"][1].get<float>() : (sb.y0 + sb.y1) / 2;
    // Without "r" the radius is half the width of the shape's box; its height is not considered.
    sr = Num(e, "r", (sb.x1 - sb.x0) / 2);
    amb = Num(e, "ambient", 0.45f);
    spec = Num(e, "spec", 0.5f);
    shine = Num(e, "shine", 24);
    rim = Num(e, "rim", 0);
    if (e.contains("light")) {
      slx = e["light"][0].get<float>();
      sly = e["light"][1].get<float>();
      slz = e["light"][2].get<float>();
    }
    Normalize3(slx, sly, slz);
  }
  const bool grain = L.contains("grain");
  float gAmount = 0, gScale = 0.05f;
  if (grain) {
    gAmount = Num(L["grain"], "amount", 0.1f);
    gScale = Num(L["grain"], "scale", 0.05f);
  }
  const bool clipBelow = L.value("clip", std::string()) == "below";
  Rgba igc{1, 1, 1, 1}, isc{0, 0, 0, 0.6f};
  float igs = 1, iss = 1;
  if (L.contains("inner_glow")) {
    igc = ParseColor(L["inner_glow"].value("color", nlohmann::json("#FFFFFF")), pal);
    igs = Num(L["inner_glow"], "strength", 1);
  }
  if (L.contains("inner_shadow")) {
    isc = ParseColor(L["inner_shadow"].value("color", nlohmann::json("#00000099")), pal);
    iss = Num(L["inner_shadow"], "strength", 1);
  }

  for (int y = 0; y < R.h; ++y)
    for (int x = 0; x < R.w; ++x) {
      float a = cov.at(x, y) * opacity;
      if (a <= 0) continue;
      const float fx = R.x0 + x + 0.5f, fy = R.y0 + y + 0.5f;
      float* dst = cv.px(R.x0 + x, R.y0 + y);
      // dst[3] is the alpha already on the canvas, including this layer's own shadow and glow, so
      // the body appears only where something has been painted.
      if (clipBelow) a *= dst[3];
      if (a <= 0) continue;
      Rgba c = fill->At(fx, fy);
      if (grain) {
        // The seed offset gives the grain a different pattern from noise in the fill, which was
        // made with the plain seed.
        const float g = 1 + gAmount * Fbm(fx * gScale, fy * gScale, seed + 77, 3);
        c.r *= g;
        c.g *= g;
        c.b *= g;
      }
      if (bevelW > 0) {
        // Multiplying by the width makes the tilt independent of it: a straight ramp 6 pixels wide
        // rises 1/6 per pixel, and times 6 that is 1 again.
        const float gx = (height.Sample(x + 1, y) - height.Sample(x - 1, y)) * 0.5f * bevelW * depth;
        const float gy = (height.Sample(x, y + 1) - height.Sample(x, y - 1)) * 0.5f * bevelW * depth;
        float nx = -gx, ny = -gy, nz = 1;
        Normalize3(nx, ny, nz);
        // A flat surface has the normal (0, 0, 1) and yields exactly lz, so subtracting lz leaves
        // flat parts unchanged and only slopes are lit or shaded.
        const float s = (nx * lx + ny * ly + nz * lz) - lz;
        if (s > 0) c = Mix(c, Rgba{1, 1, 1, c.a}, std::min(1.f, s * hl * 2));
        else c = Mix(c, Rgba{0, 0, 0, c.a}, std::min(1.f, -s * sh * 2));
      }
      if (sphere) {
        const float nx = (fx - scx) / sr, ny = (fy - scy) / sr;
        // The cap keeps the root below real for pixels beyond the radius, which are shaded like
        // the sphere's edge.
        const float r2 = std::min(1.f, nx * nx + ny * ny);
        const float nz = std::sqrt(1 - r2);
        const float diff = std::max(0.f, nx * slx + ny * sly + nz * slz);
        const float k = amb + (1 - amb) * diff;
        // Half-way vector between the light and a viewer looking straight down z, as in
        // Blinn-Phong highlights.
        float hx = slx, hy = sly, hz = slz + 1;
        Normalize3(hx, hy, hz);
        const float sp = spec * std::pow(std::max(0.f, nx * hx + ny * hy + nz * hz), shine);
        const float rm = rim * std::pow(r2, 3.f);
        c = {c.r * k + sp + rm, c.g * k + sp + rm, c.b * k + sp + rm, c.a};
      }
      // A filled map is the sign that the effect was asked for. Blurred coverage drops near the
      // outline, so one minus it is strongest there; taking c.a into the target leaves the alpha
      // alone.
      if (!innerShadow.v.empty())
        c = Mix(c, Rgba{isc.r, isc.g, isc.b, c.a}, std::min(1.f, (1 - innerShadow.at(x, y)) * isc.a * iss));
      if (!innerGlow.v.empty())
        c = Mix(c, Rgba{igc.r, igc.g, igc.b, c.a}, std::min(1.f, (1 - innerGlow.at(x, y)) * igc.a * igs * 2));
      // Grain, highlight and rim can push channels above 1, so the limit comes after all effects.
      c.r = std::clamp(c.r, 0.f, 1.f);
      c.g = std::clamp(c.g, 0.f, 1.f);
      c.b = std::clamp(c.b, 0.f, 1.f);
      BlendPixel(dst, c, a, mode);
    }
}

void PaintLayers(Canvas& cv, const nlohmann::json& layers, const Palette& pal, const ShapeContext& ctx, unsigned seed) {
  if (!layers.is_array()) throw std::runtime_error("\"layers\" must be a list");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    try {
      // The step gives each layer its own noise: with seed 5 the layers get 5, 7924, 15843.
      // Unsigned arithmetic wraps without error on overflow.
      PaintLayer(cv, layers[i], pal, ctx, seed + static_cast<unsigned>(i) * 7919u);
    } catch (const std::exception& e) {
      throw std::runtime_error("layer " + std::to_string(i) + ": " + e.what());
    }
  }
}

}  // namespace cg
