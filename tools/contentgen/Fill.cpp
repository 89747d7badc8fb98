/*
 * Turns a JSON description into an object that gives the colour at any pixel. MakeFill picks the
 * class from the description's single key, and the constructor reads the parameters and defaults
 * once. After that At depends just on the coordinates and the stored values, so pixels can be
 * asked for in any order. Several fills reduce a pixel to one number and look it up in a Ramp.
 * Malformed parameters throw while the fill is being built.
 */
#include "Fill.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Noise.h"

namespace cg {

namespace {

constexpr float kPi = 3.14159265f;

// A piecewise linear gradient. It needs at least one stop, and stops in ascending order, since At
// takes the first one at or beyond t. Values outside the range get the nearest end colour.
struct Ramp {
  std::vector<std::pair<float, Rgba>> stops;
  Rgba At(float t) const {
    if (t <= stops.front().first) return stops.front().second;
    // With stops at 0, 0.5 and 1, t = 0.75 lies in the second pair and mixes it by 0.25 / 0.5 =
    // 0.5. Two stops at the same position make a hard edge.
    for (std::size_t i = 1; i < stops.size(); ++i)
      if (t <= stops[i].first) {
        const float span = stops[i].first - stops[i - 1].first;
        return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
      }
    return stops.back().second;
  }
};

// A stop is either a [position, colour] pair or a bare colour, whose position follows from its
// index: three bare colours lie at 0, 0.5 and 1.
Ramp MakeRamp(const nlohmann::json& j, const Palette& pal) {
  Ramp r;
  if (!j.is_array() || j.size() < 2) throw std::runtime_error("a gradient needs at least two stops");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& s = j[i];
    // The size and the leading number tell a pair from a colour written as [r, g, b, a].
    if (s.is_array() && s.size() == 2 && s[0].is_number())
      r.stops.push_back({s[0].get<float>(), ParseColor(s[1], pal)});
    else r.stops.push_back({static_cast<float>(i) / (j.size() - 1), ParseColor(s, pal)});
  }
  return r;
}

// The key is tested first because reading a missing key from a const json object is undefined. A
// present value that is not a number throws.
float Num(const nlohmann::json& j, const char* k, float d) { return j.contains(k) ? j[k].get<float>() : d; }

class Solid : public Fill {
 public:
  explicit Solid(Rgba c) : c_(c) {}
  Rgba At(float, float) const override { return c_; }

 private:
  Rgba c_;
};

// Projects the pixel onto the line between the two points: t is 0 at the first and 1 at the
// second. From (0, 0) to (100, 0), a pixel at x = 25 gives 2500 / 10000 = 0.25 at any y.
class Linear : public Fill {
 public:
  Linear(float x0, float y0, float x1, float y1, Ramp r)
      : x0_(x0), y0_(y0), dx_(x1 - x0), dy_(y1 - y0), r_(std::move(r)) {
    // Keeps the division defined when both points coincide; t is then 0 at each pixel.
    l2_ = std::max(1e-6f, dx_ * dx_ + dy_ * dy_);
  }
  Rgba At(float x, float y) const override { return r_.At(((x - x0_) * dx_ + (y - y0_) * dy_) / l2_); }

 private:
  float x0_, y0_, dx_, dy_, l2_;
  Ramp r_;
};

// The ramp runs from the centre to the ellipse with radii rx and ry, where the distance is 1. The
// radii must not be zero, since At divides by them.
class Radial : public Fill {
 public:
  Radial(float cx, float cy, float rx, float ry, Ramp r) : cx_(cx), cy_(cy), rx_(rx), ry_(ry), r_(std::move(r)) {}
  Rgba At(float x, float y) const override {
    const float dx = (x - cx_) / rx_, dy = (y - cy_) / ry_;
    return r_.At(std::sqrt(dx * dx + dy * dy));
  }

 private:
  float cx_, cy_, rx_, ry_;
  Ramp r_;
};

// Angle around a centre, 0..1 clockwise from +x.
class Conic : public Fill {
 public:
  Conic(float cx, float cy, float a0, Ramp r) : cx_(cx), cy_(cy), a0_(a0), r_(std::move(r)) {}
  Rgba At(float x, float y) const override {
    float a = (std::atan2(y - cy_, x - cx_) - a0_) / (2 * kPi);
    // Wraps the angle into one turn: -0.25 becomes 0.75. The ramp's ends meet at the start angle,
    // so differing end colours show a hard line there.
    a -= std::floor(a);
    return r_.At(a);
  }

 private:
  float cx_, cy_, a0_;
  Ramp r_;
};

// Planks of wood with rings bent by noise; dir "v" runs the grain vertically.
class Wood : public Fill {
 public:
  Wood(const nlohmann::json& j, const Palette& pal, unsigned seed)
      : light_(ParseColor(j.at("light"), pal)),
        dark_(ParseColor(j.at("dark"), pal)),
        seam_(j.contains("seam") ? ParseColor(j["seam"], pal) : Mix(dark_, Rgba{0, 0, 0, 1}, 0.45f)),
        vertical_(j.value("dir", std::string("v")) == "v"),
        plank_(Num(j, "plank", 0)),
        rings_(Num(j, "rings", 0.05f)),
        warp_(Num(j, "warp", 6)),
        scale_(Num(j, "scale", 0.004f)),
        fine_(Num(j, "fine", 0.15f)),
        vary_(Num(j, "vary", 0.12f)),
        seed_(j.value("seed", seed)) {}
  Rgba At(float x, float y) const override {
    float u = vertical_ ? x : y, v = vertical_ ? y : x;  // u across the grain, v along it
    int plank = 0;
    float uIn = u;
    if (plank_ > 0) {
      // floor, not a plain cast, so that planks continue below zero: with a width of 40, u = -5 is
      // plank -1 at uIn = 35.
      plank = static_cast<int>(std::floor(u / plank_));
      uIn = u - plank * plank_;
      v += Cell(plank, 0, seed_) * 900;  // planks start at different places of the log
    }
    // The noise varies far faster across the grain than along it, which stretches its shapes
    // lengthwise. The plank number changes the seed, so neighbouring planks differ.
    const float n = Fbm(u * scale_ * 3, v * scale_ * 0.35f, seed_ + plank * 17, 4);
    // The phase is counted in rings: the default 0.05 gives one ring per 20 pixels, before the
    // noise bends it.
    const float ring = u * rings_ + n * warp_ + Perlin(u * 0.002f, v * 0.0015f, seed_ + 5) * 3;
    float t = 0.5f + 0.5f * std::sin(ring * 2 * kPi);
    // Squaring pulls middle values towards light, 0.5 to 0.25, and leaves narrower dark rings.
    t = t * t;
    const float fibre = Perlin(u * 0.35f, v * 0.012f, seed_ + 9);
    t = std::clamp(t * (1 - fine_) + fine_ * (0.5f + 0.5f * fibre), 0.f, 1.f);
    Rgba c = Mix(light_, dark_, t);
    if (plank_ > 0) {
      // A Cell value of 0.5 leaves the plank's brightness as it is; with the default 0.12, a value
      // of 1 gives a factor of 1.12 and 0 gives 0.88.
      const float shade = 1 + vary_ * (Cell(plank, 3, seed_) - 0.5f) * 2;
      c.r *= shade;
      c.g *= shade;
      c.b *= shade;
      // Seam between planks, a pixel and a half wide with a soft light edge beside it.
      const float e = std::min(uIn, plank_ - uIn);
      // The seam colour is full at the plank's edge and half at 0.75 pixels. The highlight tests
      // uIn and not e, so it lies along one side of the plank and fades out at 4 pixels.
      if (e < 1.5f) c = Mix(c, seam_, 1 - e / 1.5f);
      else if (uIn < 4.f) c = Mix(c, light_, 0.12f * (1 - (uIn - 1.5f) / 2.5f));
    }
    return c;
  }

 private:
  // Members are initialised in this order, and the default seam is mixed from the dark colour, so
  // dark_ must stay before seam_.
  Rgba light_, dark_, seam_;
  bool vertical_;
  float plank_, rings_, warp_, scale_, fine_, vary_;
  unsigned seed_;
};

// Brushed metal: fine streaks along one direction over a base ramp.
class Brushed : public Fill {
 public:
  // A single colour becomes a ramp with two equal stops, so At needs no separate case for it.
  Brushed(const nlohmann::json& j, const Palette& pal, unsigned seed)
      : base_(j.contains("stops") ? MakeRamp(j["stops"], pal)
                                  : Ramp{{{0, ParseColor(j.at("color"), pal)}, {1, ParseColor(j.at("color"), pal)}}}),
        vertical_(j.value("dir", std::string("h")) == "v"),
        amount_(Num(j, "amount", 0.12f)),
        from_(Num(j, "from", 0)),
        to_(Num(j, "to", 100)),
        seed_(j.value("seed", seed)) {}
  Rgba At(float x, float y) const override {
    const float u = vertical_ ? x : y, v = vertical_ ? y : x;
    // Stretches the base ramp across the streaks between from and to; to must be the larger, as
    // the lower bound on the width just prevents a division by zero.
    Rgba c = base_.At((u - from_) / std::max(1e-3f, to_ - from_));
    // Two layers of noise, each varying much faster across than along, give long thin streaks.
    const float s = 0.6f * Perlin(u * 0.9f, v * 0.01f, seed_) + 0.4f * Perlin(u * 0.25f, v * 0.004f, seed_ + 1);
    const float k = 1 + s * amount_;
    c.r *= k;
    c.g *= k;
    c.b *= k;
    return c;
  }

 private:
  Ramp base_;
  bool vertical_;
  float amount_, from_, to_;
  unsigned seed_;
};

class Noise : public Fill {
 public:
  Noise(const nlohmann::json& j, const Palette& pal, unsigned seed)
      : ramp_(MakeRamp(j.at("stops"), pal)),
        sx_(Num(j, "scale", 0.02f)),
        sy_(Num(j, "scale_y", Num(j, "scale", 0.02f))),
        oct_(j.value("octaves", 4)),
        contrast_(Num(j, "contrast", 1)),
        seed_(j.value("seed", seed)) {}
  Rgba At(float x, float y) const override {
    const float n = Fbm(x * sx_, y * sy_, seed_, oct_);
    // Contrast scales the noise around the middle of the ramp: with contrast 2, n = 0.2 gives 0.9,
    // and n = 0.4 gives 1.3, held at 1.
    return ramp_.At(std::clamp(0.5f + 0.5f * n * contrast_, 0.f, 1.f));
  }

 private:
  Ramp ramp_;
  float sx_, sy_;
  int oct_;
  float contrast_;
  unsigned seed_;
};

// Bands across a direction; "twist" turns them into a spiral around "c"; "warp" bends them.
class Stripes : public Fill {
 public:
  Stripes(const nlohmann::json& j, const Palette& pal, unsigned seed)
      : ramp_(MakeRamp(j.at("stops"), pal)),
        period_(Num(j, "period", 20)),
        angle_(Num(j, "angle", 0) * kPi / 180),
        twist_(Num(j, "twist", 0)),
        warp_(Num(j, "warp", 0)),
        wscale_(Num(j, "warp_scale", 0.02f)),
        seed_(j.value("seed", seed)) {
    if (j.contains("c")) {
      cx_ = j["c"][0].get<float>();
      cy_ = j["c"][1].get<float>();
    }
  }
  Rgba At(float x, float y) const override {
    const float dx = x - cx_, dy = y - cy_;
    float u;
    if (twist_ != 0) {
      const float r = std::sqrt(dx * dx + dy * dy);
      // Here u is already in ramp cycles. The period acts as the number of arms and must be whole
      // for the pattern to close around the centre; a twist of 0.01 adds one cycle per 100 pixels
      // of radius.
      u = (std::atan2(dy, dx) + angle_) / (2 * kPi) * period_ + r * twist_;  // spiral arms
    } else {
      u = dx * std::cos(angle_) + dy * std::sin(angle_);
    }
    // The warp is in the units of u: pixels for straight bands, ramp cycles for a spiral.
    if (warp_ != 0) u += warp_ * Fbm(x * wscale_, y * wscale_, seed_, 3);
    // For straight bands the period is a width in pixels and must not be zero: u = 50 with period
    // 20 gives 2.5, which wraps to 0.5.
    float t = u / (twist_ != 0 ? 1.f : period_);
    t -= std::floor(t);
    return ramp_.At(t);
  }

 private:
  Ramp ramp_;
  float period_, angle_, twist_, warp_, wscale_;
  float cx_ = 0, cy_ = 0;
  unsigned seed_;
};

class Checker : public Fill {
 public:
  Checker(const nlohmann::json& j, const Palette& pal)
      : a_(ParseColor(j.at("a"), pal)),
        b_(ParseColor(j.at("b"), pal)),
        size_(Num(j, "size", 16)),
        angle_(Num(j, "angle", 0) * kPi / 180),
        cx_(j.contains("c") ? j["c"][0].get<float>() : 0),
        cy_(j.contains("c") ? j["c"][1].get<float>() : 0) {}
  Rgba At(float x, float y) const override {
    const float dx = x - cx_, dy = y - cy_;
    const float u = (dx * std::cos(angle_) + dy * std::sin(angle_)) / size_;
    const float v = (-dx * std::sin(angle_) + dy * std::cos(angle_)) / size_;
    // Soft one-pixel edges between squares.
    const float fu = u - std::floor(u), fv = v - std::floor(v);
    const float eu = std::min(fu, 1 - fu) * size_, ev = std::min(fv, 1 - fv) * size_;
    // Testing the lowest bit also works for negative sums, so the squares keep alternating across
    // the centre.
    const bool odd = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) & 1;
    // The distance to the nearest edge is in pixels, so e runs from 0.5 on the edge to 1 half a
    // pixel inside, and the square's own share from 75% to 100%.
    const float e = std::clamp(std::min(eu, ev) + 0.5f, 0.f, 1.f);
    const Rgba own = odd ? a_ : b_, other = odd ? b_ : a_;
    return Mix(Mix(own, other, 0.5f), own, e);
  }

 private:
  Rgba a_, b_;
  float size_, angle_, cx_, cy_;
};

}  // namespace

// The seed is a default: the fills that use noise take a "seed" from their own parameters when
// there is one, which fixes their pattern whatever the caller passes.
std::unique_ptr<Fill> MakeFill(const nlohmann::json& j, const Palette& pal, unsigned seed) {
  if (j.is_string() || j.is_array()) return std::make_unique<Solid>(ParseColor(j, pal));
  if (!j.is_object() || j.size() != 1)
    throw std::runtime_error("a fill is a colour or an object with one kind: " + j.dump());
  const std::string kind = j.begin().key();
  const nlohmann::json& p = j.begin().value();
  if (kind == "linear") {
    const auto& a = p.at("from");
    const auto& b = p.at("to");
    return std::make_unique<Linear>(a[0].get<float>(), a[1].get<float>(), b[0].get<float>(), b[1].get<float>(),
                                    MakeRamp(p.at("stops"), pal));
  }
  if (kind == "radial") {
    const float r = Num(p, "r", 10);
    return std::make_unique<Radial>(p.at("c")[0].get<float>(), p.at("c")[1].get<float>(), Num(p, "rx", r),
                                    Num(p, "ry", r), MakeRamp(p.at("stops"), pal));
  }
  if (kind == "conic")
    return std::make_unique<Conic>(p.at("c")[0].get<float>(), p.at("c")[1].get<float>(), Num(p, "angle", 0) * kPi / 180,
                                   MakeRamp(p.at("stops"), pal));
  if (kind == "wood") return std::make_unique<Wood>(p, pal, seed);
  if (kind == "brushed") return std::make_unique<Brushed>(p, pal, seed);
  if (kind == "noise") return std::make_unique<Noise>(p, pal, seed);
  if (kind == "stripes") return std::make_unique<Stripes>(p, pal, seed);
  if (kind == "checker") return std::make_unique<Checker>(p, pal);
  throw std::runtime_error("unknown fill '" + kind + "'");
}

}  // namespace cg
