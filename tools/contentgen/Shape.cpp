/*
 * Turns recipe JSON into a tree of shapes that tell how far a pixel lies from their edge.
 * MakeShape enters Build, which lets BuildBasic choose a class by "type" and then wraps the result
 * in Inflate and Outline where asked; the group types come back to Build through BuildList.
 * Wrappers and groups own their children and work only on the children's distances and boxes.
 * Outlines without a formula of their own, such as stars, gears and hearts, are sampled into
 * points and become a Polygon. Nothing changes after construction, so Dist gives the same answer
 * for the same point.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Noise.h"

namespace cg {

namespace {

constexpr float kPi = 3.14159265f;

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

Vec V(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("expected [x, y], got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

float F(const nlohmann::json& j, const char* key, float def) { return j.contains(key) ? j[key].get<float>() : def; }

// For values that have no sensible default; the message carries the whole shape so that its author
// can find it in the recipe.
float Need(const nlohmann::json& j, const char* key) {
  if (!j.contains(key)) throw std::runtime_error(std::string("shape needs \"") + key + "\": " + j.dump());
  return j[key].get<float>();
}

class Circle : public Shape {
 public:
  Circle(Vec c, float r) : c_(c), r_(r) {}
  float Dist(float x, float y) const override { return Len(x - c_.x, y - c_.y) - r_; }
  Box Bounds() const override { return {c_.x - r_, c_.y - r_, c_.x + r_, c_.y + r_}; }

 private:
  Vec c_;
  float r_;
};

class Ellipse : public Shape {
 public:
  Ellipse(Vec c, float rx, float ry) : c_(c), rx_(rx), ry_(ry) {}
  float Dist(float x, float y) const override {
    // Distance estimate: value over gradient length of the implicit form.
    const float dx = (x - c_.x) / rx_, dy = (y - c_.y) / ry_;
    // k is 1 on the rim. With rx 10 and ry 5, a point 20 to the right of the centre has k = 2 and
    // g = 0.2, giving 1 * 2 / 0.2 = 10, the true distance there.
    const float k = Len(dx, dy);
    const float g = Len(dx / rx_, dy / ry_);
    // At the centre k and g both vanish and the quotient would come out as 0, an edge in the
    // middle of the shape; the smaller radius is the real depth.
    if (k < 1e-6f) return -std::min(rx_, ry_);
    return (k - 1) * k / std::max(g, 1e-6f);
  }
  Box Bounds() const override { return {c_.x - rx_, c_.y - ry_, c_.x + rx_, c_.y + ry_}; }

 private:
  Vec c_;
  float rx_, ry_;
};

class RoundRect : public Shape {
 public:
  // half holds half the width and height. The radius is capped by both, so an oversized one turns
  // a square into a circle and a bar into a capsule.
  RoundRect(Vec c, Vec half, float radius, float angleDeg)
      : c_(c),
        h_(half),
        r_(std::min({radius, half.x, half.y})),
        ca_(std::cos(angleDeg * kPi / 180)),
        sa_(std::sin(angleDeg * kPi / 180)) {}
  float Dist(float x, float y) const override {
    const float dx = x - c_.x, dy = y - c_.y;
    // Turns the point into the rectangle's own axes and folds it into one quadrant, so a single
    // corner stands for all four.
    const float lx = std::fabs(dx * ca_ + dy * sa_), ly = std::fabs(-dx * sa_ + dy * ca_);
    // Measures from an inner box that is smaller by the radius. Half size (10, 5), radius 2 and a
    // folded point (11, 7) give q = (3, 4), length 5, and so distance 5 - 2 = 3.
    const float qx = lx - h_.x + r_, qy = ly - h_.y + r_;
    return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r_;
  }
  Box Bounds() const override {
    // The half diagonal covers the rectangle at any angle, at the price of a loose box.
    const float e = Len(h_.x, h_.y);
    return {c_.x - e, c_.y - e, c_.x + e, c_.y + e};
  }

 private:
  Vec c_, h_;
  float r_, ca_, sa_;
};

// Segment with a radius at each end (a capsule when equal, a tapered blade otherwise).
class Capsule : public Shape {
 public:
  Capsule(Vec a, Vec b, float ra, float rb) : a_(a), b_(b), ra_(ra), rb_(rb) {}
  float Dist(float x, float y) const override {
    const float px = x - a_.x, py = y - a_.y, bx = b_.x - a_.x, by = b_.y - a_.y;
    const float L = Len(bx, by);
    // Ends that coincide give no direction to divide by, so the shape falls back to the circle of
    // the first end.
    if (L < 1e-4f) return Len(px, py) - ra_;
    const float ux = bx / L, uy = by / L;
    const float along = px * ux + py * uy, across = std::fabs(-px * uy + py * ux);
    // Two circles joined by their common tangents.
    const float b = (ra_ - rb_) / L, a = std::sqrt(std::max(0.f, 1 - b * b));
    // k runs along the tangent line and tells which part is nearest: start cap, end cap or
    // straight side. With radii 5 and 2 and L = 5, b is 0.6 and a is 0.8; a point 3 along and 4
    // across has k = 0, where the cap gives 5 - 5 = 0 and the side 3.2 + 1.8 - 5 = 0, so the parts
    // meet without a step.
    const float k = -b * across + a * along;
    if (k < 0) return Len(along, across) - ra_;
    if (k > a * L) return Len(along - L, across) - rb_;
    return a * across + b * along - ra_;
  }
  Box Bounds() const override {
    const float r = std::max(ra_, rb_);
    return {std::min(a_.x, b_.x) - r, std::min(a_.y, b_.y) - r, std::max(a_.x, b_.x) + r, std::max(a_.y, b_.y) + r};
  }

 private:
  Vec a_, b_;
  float ra_, rb_;
};

class Ring : public Shape {
 public:
  Ring(Vec c, float r, float width) : c_(c), r_(r), w_(width) {}
  // r_ is the middle of the band: radius 20 and width 6 cover the radii from 17 to 23.
  float Dist(float x, float y) const override { return std::fabs(Len(x - c_.x, y - c_.y) - r_) - w_ / 2; }
  Box Bounds() const override {
    const float e = r_ + w_ / 2;
    return {c_.x - e, c_.y - e, c_.x + e, c_.y + e};
  }

 private:
  Vec c_;
  float r_, w_;
};

// Part of a ring between two angles (degrees, clockwise on screen from +x) with round caps.
class Arc : public Shape {
 public:
  Arc(Vec c, float r, float width, float from, float to, bool flat)
      : c_(c), r_(r), w_(width), a0_(from * kPi / 180), a1_(to * kPi / 180), flat_(flat) {
    while (a1_ < a0_) a1_ += 2 * kPi;
  }
  float Dist(float x, float y) const override {
    const float dx = x - c_.x, dy = y - c_.y;
    // atan2 answers within half a turn either way, while the sweep starts at a0_ and may pass a
    // full turn. For an arc from 350 to 10 degrees the end is stored as 370, and a point at 5
    // degrees must become 365 to count as inside the sweep.
    float a = std::atan2(dy, dx);
    while (a < a0_) a += 2 * kPi;
    while (a > a0_ + 2 * kPi) a -= 2 * kPi;
    if (a <= a1_) return std::fabs(Len(dx, dy) - r_) - w_ / 2;
    const float e0x = c_.x + std::cos(a0_) * r_, e0y = c_.y + std::sin(a0_) * r_;
    const float e1x = c_.x + std::cos(a1_) * r_, e1y = c_.y + std::sin(a1_) * r_;
    // A round cap is a circle of half the band's width around the end of the middle line.
    if (!flat_) return std::min(Len(x - e0x, y - e0y), Len(x - e1x, y - e1y)) - w_ / 2;
    // Flat caps: distance to the end segments.
    auto seg = [&](float ang) {
      const float ux = std::cos(ang), uy = std::sin(ang);
      // Nearest point on the radial cut across the band, relative to the centre. The result is not
      // negative, so nothing beyond the sweep is filled.
      const float t = std::clamp(dx * ux + dy * uy, r_ - w_ / 2, r_ + w_ / 2);
      return Len(dx - ux * t, dy - uy * t);
    };
    return std::min(seg(a0_), seg(a1_));
  }
  Box Bounds() const override {
    // Uses the box of the full ring whatever the sweep, which is larger than needed but never cuts
    // the arc.
    const float e = r_ + w_ / 2;
    return {c_.x - e, c_.y - e, c_.x + e, c_.y + e};
  }

 private:
  Vec c_;
  float r_, w_, a0_, a1_;
  bool flat_;
};

class Polygon : public Shape {
 public:
  explicit Polygon(std::vector<Vec> p) : p_(std::move(p)) {
    box_ = Box::Empty();
    for (const Vec& v : p_) box_.Add(v.x, v.y);
  }
  float Dist(float x, float y) const override {
    // Exact distance to the edges with an even-odd inside test.
    const std::size_t n = p_.size();
    float d = 1e30f;
    bool inside = false;
    // j starts at the last point, so the outline closes itself and the first point need not be
    // repeated.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec& a = p_[j];
      const Vec& b = p_[i];
      const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
      const float l2 = ex * ex + ey * ey;
      // Two equal points in a row make an edge of length zero; t = 0 then measures to that point
      // instead of dividing by zero.
      const float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.f, 1.f) : 0.f;
      const float qx = wx - ex * t, qy = wy - ey * t;
      // Squares are compared here and one root is taken after the loop.
      d = std::min(d, qx * qx + qy * qy);
      // Counts the edges crossed by a ray to the right. The strict comparison on both ends counts
      // a shared corner once and skips level edges, so ey is not zero in the division.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    d = std::sqrt(d);
    return inside ? -d : d;
  }
  Box Bounds() const override { return box_; }

 private:
  std::vector<Vec> p_;
  Box box_;
};

enum class Op { Union, Subtract, Intersect };

class Combine : public Shape {
 public:
  Combine(Op op, std::vector<std::unique_ptr<Shape>> parts, float smooth)
      : op_(op), parts_(std::move(parts)), k_(smooth) {
    box_ = Box::Empty();
    // The box follows the operation: a union grows it, an intersection shrinks it, and a
    // subtraction keeps the first part's box because cutting cannot add area. Parts that do not
    // meet can leave an intersection with x0 above x1.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      const Box b = parts_[i]->Bounds();
      if (op_ == Op::Union || i == 0) {
        box_.Add(b.x0, b.y0);
        box_.Add(b.x1, b.y1);
      } else if (op_ == Op::Intersect) {
        box_.x0 = std::max(box_.x0, b.x0);
        box_.y0 = std::max(box_.y0, b.y0);
        box_.x1 = std::min(box_.x1, b.x1);
        box_.y1 = std::min(box_.y1, b.y1);
      }
    }
  }
  float Dist(float x, float y) const override {
    // Needs at least one part. The others are folded in one after another, so for a subtraction
    // the first is the body and the rest are cut out of it.
    float d = parts_[0]->Dist(x, y);
    for (std::size_t i = 1; i < parts_.size(); ++i) {
      const float e = parts_[i]->Dist(x, y);
      switch (op_) {
        case Op::Union:
          if (k_ > 0) {  // smooth union: blends the parts into one soft body
            // h picks the nearer part once the distances differ by k_ or more; in between the edge
            // swells by up to k_ / 4. With k_ = 8 and both distances 1, h is 0.5 and the result 1
            // - 2 = -1, so the gap is filled.
            const float h = std::clamp(0.5f + 0.5f * (e - d) / k_, 0.f, 1.f);
            d = e + (d - e) * h - k_ * h * (1 - h);
          } else d = std::min(d, e);
          break;
        // Negating a distance swaps inside and outside: 5 deep in the body but 2 deep in the
        // cutter gives max(-5, 2) = 2, outside. Neither this nor the intersection uses k_.
        case Op::Subtract: d = std::max(d, -e); break;
        case Op::Intersect: d = std::max(d, e); break;
      }
    }
    return d;
  }
  Box Bounds() const override { return box_; }

 private:
  Op op_;
  std::vector<std::unique_ptr<Shape>> parts_;
  float k_;
  Box box_;
};

// Grows (positive) or shrinks a shape; growing rounds its corners.
class Inflate : public Shape {
 public:
  Inflate(std::unique_ptr<Shape> s, float by) : s_(std::move(s)), by_(by) {}
  float Dist(float x, float y) const override { return s_->Dist(x, y) - by_; }
  Box Bounds() const override {
    Box b = s_->Bounds();
    // A shrunk shape still fits the child's box, so only growth widens it.
    const float e = std::max(0.f, by_);
    return {b.x0 - e, b.y0 - e, b.x1 + e, b.y1 + e};
  }

 private:
  std::unique_ptr<Shape> s_;
  float by_;
};

// Turns a shape into its outline of a given width.
class Outline : public Shape {
 public:
  Outline(std::unique_ptr<Shape> s, float width) : s_(std::move(s)), w_(width) {}
  // The line straddles the old edge, half its width on each side: width 4 keeps distances from -2
  // to 2.
  float Dist(float x, float y) const override { return std::fabs(s_->Dist(x, y)) - w_ / 2; }
  Box Bounds() const override {
    Box b = s_->Bounds();
    return {b.x0 - w_, b.y0 - w_, b.x1 + w_, b.y1 + w_};
  }

 private:
  std::unique_ptr<Shape> s_;
  float w_;
};

// Deep inside everywhere, which makes it neutral in an intersection and lets a subtraction from it
// invert another shape. The box is finite, so code using it must clip it to the canvas.
class Everything : public Shape {
 public:
  float Dist(float, float) const override { return -1e6f; }
  Box Bounds() const override { return {-1e6f, -1e6f, 1e6f, 1e6f}; }
};

std::vector<Vec> Points(const nlohmann::json& arr) {
  std::vector<Vec> pts;
  for (const auto& p : arr) pts.push_back(V(p));
  if (pts.size() < 3) throw std::runtime_error("a polygon needs at least 3 points");
  return pts;
}

std::vector<Vec> GearPoints(Vec c, float r, int teeth, float depth, float angleDeg) {
  std::vector<Vec> pts;
  const float a0 = angleDeg * kPi / 180;
  for (int i = 0; i < teeth; ++i) {
    // Each tooth takes one step and four points. With 10 teeth a step is 36 degrees: the flank
    // rises until 6.48, the top lasts until 15.12, the fall ends at 21.6 and the root fills the
    // rest.
    const float step = 2 * kPi / teeth;
    const float base = a0 + i * step;
    // Trapezoid teeth: root, rise, top, fall.
    const float fr[4] = {0.0f, 0.18f, 0.42f, 0.60f};
    const float rr[4] = {r - depth, r, r, r - depth};
    for (int k = 0; k < 4; ++k) {
      const float a = base + fr[k] * step;
      pts.push_back({c.x + std::cos(a) * rr[k], c.y + std::sin(a) * rr[k]});
    }
  }
  return pts;
}

std::vector<Vec> SplatPoints(Vec c, float r, std::uint32_t seed, int lobes, float wobble) {
  std::vector<Vec> pts;
  Rng rng(seed);
  std::vector<float> amp(lobes), ph(lobes);
  // All amplitudes and phases are drawn before any point, in a fixed order, so the outline depends
  // only on the arguments and a seed repeats its shape.
  for (int i = 0; i < lobes; ++i) {
    amp[i] = rng.Range(0.3f, 1.0f);
    ph[i] = rng.Range(0, 2 * kPi);
  }
  const int n = 160;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * i / n;
    float k = 1;
    // Whole-number frequencies from 2 upwards make the curve close after a full turn. Higher ones
    // weigh less: at wobble 0.18 and full amplitude the first adds up to 18 percent, the second 9.
    for (int l = 0; l < lobes; ++l) k += wobble * amp[l] * std::sin(a * (l + 2) + ph[l]) / (l + 1);
    // The noise is read along a circle, so its end meets its start and leaves no seam.
    k += 0.05f * Perlin(std::cos(a) * 3, std::sin(a) * 3, seed);
    pts.push_back({c.x + std::cos(a) * r * k, c.y + std::sin(a) * r * k});
  }
  return pts;
}

// Seven-segment digit in a box; segments are hexagonal bars.
std::unique_ptr<Shape> Digit7(float bx, float by, float bw, float bh, int digit, float t) {
  static const unsigned char kSegs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // Segment order a b c d e f g: top, top-right, bottom-right, bottom, bottom-left, top-left, middle.
  const float g = t * 0.18f;  // gap at the joints
  // These are the centre lines of the bars, pulled in by half the thickness to keep the digit
  // inside its box: at bx 0, width 20 and thickness 4 they run at x = 2 and 18.
  const float x0 = bx + t / 2, x1 = bx + bw - t / 2, y0 = by + t / 2, ym = by + bh / 2, y1 = by + bh - t / 2;
  auto hbar = [&](float y) {
    return MakePolygon({{x0 + g, y},
                        {x0 + g + t / 2, y - t / 2},
                        {x1 - g - t / 2, y - t / 2},
                        {x1 - g, y},
                        {x1 - g - t / 2, y + t / 2},
                        {x0 + g + t / 2, y + t / 2}});
  };
  auto vbar = [&](float x, float ya, float yb) {
    return MakePolygon({{x, ya + g},
                        {x + t / 2, ya + g + t / 2},
                        {x + t / 2, yb - g - t / 2},
                        {x, yb - g},
                        {x - t / 2, yb - g - t / 2},
                        {x - t / 2, ya + g + t / 2}});
  };
  std::vector<std::unique_ptr<Shape>> parts;
  // A digit out of range is drawn as 0 or 9 rather than read past the table.
  const unsigned char m = kSegs[std::clamp(digit, 0, 9)];
  if (m & 0x01) parts.push_back(hbar(y0));
  if (m & 0x02) parts.push_back(vbar(x1, y0, ym));
  if (m & 0x04) parts.push_back(vbar(x1, ym, y1));
  if (m & 0x08) parts.push_back(hbar(y1));
  if (m & 0x10) parts.push_back(vbar(x0, ym, y1));
  if (m & 0x20) parts.push_back(vbar(x0, y0, ym));
  if (m & 0x40) parts.push_back(hbar(ym));
  return std::make_unique<Combine>(Op::Union, std::move(parts), 0.f);
}

std::unique_ptr<Shape> Build(const nlohmann::json& j, const ShapeContext& ctx);

std::vector<std::unique_ptr<Shape>> BuildList(const nlohmann::json& arr, const ShapeContext& ctx) {
  std::vector<std::unique_ptr<Shape>> out;
  // Combine reads its first part unconditionally, so an empty list has to stop here.
  if (!arr.is_array() || arr.empty()) throw std::runtime_error("expected a non-empty list of shapes");
  for (const auto& s : arr) out.push_back(Build(s, ctx));
  return out;
}

std::unique_ptr<Shape> BuildBasic(const nlohmann::json& j, const ShapeContext& ctx) {
  if (!j.is_object() || !j.contains("type")) throw std::runtime_error("shape without \"type\": " + j.dump());
  const std::string t = j["type"].get<std::string>();
  if (t == "circle") return std::make_unique<Circle>(V(j["c"]), Need(j, "r"));
  if (t == "ellipse") return std::make_unique<Ellipse>(V(j["c"]), Need(j, "rx"), Need(j, "ry"));
  if (t == "rect") {
    const Vec s = V(j["size"]);
    return std::make_unique<RoundRect>(V(j["c"]), Vec{s.x / 2, s.y / 2}, F(j, "radius", 0), F(j, "angle", 0));
  }
  if (t == "capsule") {
    // "r" serves both ends unless "ra" or "rb" overrides it, which is how a blade gets its taper.
    const float r = F(j, "r", 0);
    return std::make_unique<Capsule>(V(j["a"]), V(j["b"]), F(j, "ra", r), F(j, "rb", r));
  }
  if (t == "ring") return std::make_unique<Ring>(V(j["c"]), Need(j, "r"), Need(j, "width"));
  if (t == "arc")
    return std::make_unique<Arc>(V(j["c"]), Need(j, "r"), Need(j, "width"), Need(j, "from"), Need(j, "to"),
                                 j.value("flat", false));
  if (t == "polygon") return std::make_unique<Polygon>(Points(j["points"]));
  if (t == "star")
    return std::make_unique<Polygon>(
        StarPoints(V(j["c"]), Need(j, "r"), F(j, "r_in", Need(j, "r") * 0.45f), j.value("n", 5), F(j, "angle", -90)));
  if (t == "regular") {
    std::vector<Vec> pts;
    const Vec c = V(j["c"]);
    const int n = j.value("n", 6);
    // With y pointing down, -90 degrees puts the first corner at the top.
    const float r = Need(j, "r"), a0 = F(j, "angle", -90) * kPi / 180;
    for (int i = 0; i < n; ++i)
      pts.push_back({c.x + std::cos(a0 + 2 * kPi * i / n) * r, c.y + std::sin(a0 + 2 * kPi * i / n) * r});
    return std::make_unique<Polygon>(pts);
  }
  if (t == "gear")
    return std::make_unique<Polygon>(
        GearPoints(V(j["c"]), Need(j, "r"), j.value("teeth", 10), Need(j, "depth"), F(j, "angle", 0)));
  if (t == "heart") return std::make_unique<Polygon>(HeartPoints(V(j["c"]), Need(j, "size")));
  if (t == "splat") {
    // A paint splash: a wobbly body, smoothly joined droplets and short streaks.
    const Vec c = V(j["c"]);
    const float r = Need(j, "r");
    const std::uint32_t seed = j.value("seed", 1u);
    std::vector<std::unique_ptr<Shape>> parts;
    parts.push_back(std::make_unique<Polygon>(SplatPoints(c, r, seed, j.value("lobes", 5), F(j, "wobble", 0.18f))));
    // The droplets have their own generator, so changing the lobes leaves them in place. The
    // spikes draw from it afterwards, so changing the number of drops moves the spikes.
    Rng rng(seed * 31 + 7);
    const int drops = j.value("drops", 6);
    for (int i = 0; i < drops; ++i) {
      const float a = rng.Range(0, 2 * kPi), dist = r * rng.Range(1.05f, 1.55f), dr = r * rng.Range(0.05f, 0.16f);
      const Vec p{c.x + std::cos(a) * dist, c.y + std::sin(a) * dist};
      if (rng.Uniform() < 0.5f)  // a streak reaching out of the body
        parts.push_back(std::make_unique<Capsule>(Vec{c.x + std::cos(a) * r * 0.7f, c.y + std::sin(a) * r * 0.7f}, p,
                                                  dr * 1.3f, dr * 0.7f));
      else parts.push_back(std::make_unique<Circle>(p, dr));
    }
    // Short pointed spikes round the rim.
    const int spikes = j.value("spikes", 0);
    for (int i = 0; i < spikes; ++i) {
      const float a = rng.Range(0, 2 * kPi), len = r * rng.Range(1.1f, 1.4f), w = r * rng.Range(0.05f, 0.09f);
      parts.push_back(std::make_unique<Capsule>(Vec{c.x + std::cos(a) * r * 0.75f, c.y + std::sin(a) * r * 0.75f},
                                                Vec{c.x + std::cos(a) * len, c.y + std::sin(a) * len}, w, w * 0.25f));
    }
    // The blend width follows the size: at r = 100 parts melt together over 12 pixels, and
    // droplets farther out stay separate.
    return std::make_unique<Combine>(Op::Union, std::move(parts), r * 0.12f);
  }
  if (t == "dots") {
    std::vector<std::unique_ptr<Shape>> parts;
    const float r = Need(j, "r");
    for (const auto& p : j["points"]) parts.push_back(std::make_unique<Circle>(V(p), r));
    return std::make_unique<Combine>(Op::Union, std::move(parts), 0.f);
  }
  if (t == "ring_dots") {
    std::vector<std::unique_ptr<Shape>> parts;
    const Vec c = V(j["c"]);
    // R is the circle the dots sit on and r the radius of each dot. With 8 dots and phase 0 the
    // first lies to the right and the others follow every 45 degrees.
    const float R = Need(j, "R"), r = Need(j, "r"), ph = F(j, "phase", 0) * kPi / 180;
    const int n = j.value("n", 8);
    for (int i = 0; i < n; ++i)
      parts.push_back(std::make_unique<Circle>(
          Vec{c.x + std::cos(ph + 2 * kPi * i / n) * R, c.y + std::sin(ph + 2 * kPi * i / n) * R}, r));
    return std::make_unique<Combine>(Op::Union, std::move(parts), 0.f);
  }
  if (t == "digit") {
    const auto& b = j["box"];
    return Digit7(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>(), j.value("digit", 0),
                  Need(j, "thickness"));
  }
  if (t == "table_field") {
    // LoadRecipe fills these points from the recipe's "frame_outline", so the shape works only in
    // recipes that have one.
    if (ctx.tableField.size() < 3) throw std::runtime_error("\"table_field\" used without a table outline");
    return std::make_unique<Polygon>(ctx.tableField);
  }
  if (t == "all") return std::make_unique<Everything>();
  if (t == "union" || t == "subtract" || t == "intersect") {
    const Op op = t == "union" ? Op::Union : (t == "subtract" ? Op::Subtract : Op::Intersect);
    return std::make_unique<Combine>(op, BuildList(j["shapes"], ctx), F(j, "smooth", 0));
  }
  throw std::runtime_error("unknown shape type '" + t + "'");
}

std::unique_ptr<Shape> Build(const nlohmann::json& j, const ShapeContext& ctx) {
  auto s = BuildBasic(j, ctx);
  // Growing comes before outlining, so the line follows the grown edge: a circle of radius 20 with
  // inflate 5 and outline 4 becomes a band from 23 to 27. The other order would only thicken the
  // line.
  if (j.contains("inflate")) s = std::make_unique<Inflate>(std::move(s), j["inflate"].get<float>());
  if (j.contains("outline")) s = std::make_unique<Outline>(std::move(s), j["outline"].get<float>());
  return s;
}

}  // namespace

std::vector<Vec> StarPoints(Vec c, float rOut, float rIn, int n, float angleDeg) {
  std::vector<Vec> pts;
  // Tips and notches alternate, starting with a tip: n = 5 gives 10 points, 36 degrees apart.
  for (int i = 0; i < 2 * n; ++i) {
    const float a = angleDeg * kPi / 180 + kPi * i / n;
    const float r = i % 2 ? rIn : rOut;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

std::vector<Vec> HeartPoints(Vec c, float size) {
  std::vector<Vec> pts;
  for (int i = 0; i < 120; ++i) {
    const float t = 2 * kPi * i / 120;
    // The exponent is a whole number, so pow keeps the sign of a negative sine and yields the left
    // half. x spans -16 to 16, hence the division by 32 that makes size the full width.
    const float x = 16 * std::pow(std::sin(t), 3.f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // y is flipped for the screen and shifted by 2 to bring the heart roughly onto c. The lower
    // tip has y = -17, so at size 64 it lies 15 * 64 / 32 = 30 pixels below c.
    pts.push_back({c.x + x * size / 32, c.y - (y + 2) * size / 32});
  }
  return pts;
}

std::unique_ptr<Shape> MakePolygon(std::vector<Vec> pts) { return std::make_unique<Polygon>(std::move(pts)); }

std::unique_ptr<Shape> MakeShape(const nlohmann::json& j, const ShapeContext& ctx) { return Build(j, ctx); }

}  // namespace cg
