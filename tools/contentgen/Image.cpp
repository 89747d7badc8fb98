/*
 * Works on float pixels and single-channel maps: blurs and shifts maps, mirrors a canvas, blends
 * colours into pixels and writes the result as PNG. Canvas pixels hold colour already multiplied
 * by alpha, while the colours passed to BlendPixel are straight. BlendPixel keeps each channel at
 * or below alpha, and WritePng divides the alpha out again.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

namespace cg {

namespace {

// Averages 2r + 1 neighbours with a running sum, so the cost does not grow with r. Values beyond
// the ends count as zero: with r = 1, a lone 3 between two zeros becomes 1, 1, 1.
void BoxPass(std::vector<float>& line, std::vector<float>& tmp, int r) {
  const int n = static_cast<int>(line.size());
  if (r <= 0 || n == 0) return;
  tmp.assign(n, 0);
  double acc = 0;
  const float inv = 1.0f / (2 * r + 1);
  auto get = [&](int i) { return (i < 0 || i >= n) ? 0.f : line[i]; };
  for (int i = -r; i <= r; ++i) acc += get(i);
  for (int i = 0; i < n; ++i) {
    tmp[i] = static_cast<float>(acc * inv);
    // Moves the window one step: one value enters on the right and one leaves on the left.
    acc += get(i + r + 1) - get(i - r);
  }
  line.swap(tmp);
}

}  // namespace

// Blurs the rows and then the columns, which gives the same result as a square window at far less
// cost. Radii under 0.5 leave the map unchanged; a radius of 5 gives r = 3, a window of 7.
void Blur(Map& m, float radius) {
  if (radius < 0.5f) return;
  // Three box passes of this width approximate a Gaussian with sigma ~ radius / 2.
  const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
  std::vector<float> line, tmp;
  for (int y = 0; y < m.h; ++y) {
    line.assign(m.v.begin() + static_cast<std::ptrdiff_t>(y) * m.w,
                m.v.begin() + static_cast<std::ptrdiff_t>(y + 1) * m.w);
    for (int k = 0; k < 3; ++k) BoxPass(line, tmp, r);
    std::copy(line.begin(), line.end(), m.v.begin() + static_cast<std::ptrdiff_t>(y) * m.w);
  }
  line.resize(m.h);
  for (int x = 0; x < m.w; ++x) {
    line.resize(m.h);
    for (int y = 0; y < m.h; ++y) line[y] = m.at(x, y);
    for (int k = 0; k < 3; ++k) BoxPass(line, tmp, r);
    for (int y = 0; y < m.h; ++y) m.at(x, y) = line[y];
  }
}

// Positive offsets move the content right and down. What leaves the map is lost, and the uncovered
// area is 0.
Map Shift(const Map& m, int dx, int dy) {
  Map out(m.w, m.h, 0);
  for (int y = 0; y < m.h; ++y) {
    const int sy = y - dy;
    if (sy < 0 || sy >= m.h) continue;
    for (int x = 0; x < m.w; ++x) {
      const int sx = x - dx;
      if (sx >= 0 && sx < m.w) out.at(x, y) = m.at(sx, sy);
    }
  }
  return out;
}

// Swapping stops at half the width, or each pair would be swapped back; the middle column of an
// odd width stays.
void Canvas::FlipX() {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x)
      for (int k = 0; k < 4; ++k) std::swap(px(x, y)[k], px(w - 1 - x, y)[k]);
}

void Canvas::FlipY() {
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k) std::swap(px(x, y)[k], px(x, h - 1 - y)[k]);
}

void BlendPixel(float* d, const Rgba& c, float a, Blend mode) {
  a = std::clamp(a * c.a, 0.f, 1.f);
  if (a <= 0) return;
  switch (mode) {
    case Blend::Over:
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
      break;
    case Blend::Add:  // light added; the pixel becomes as opaque as the added light
      d[0] += c.r * a;
      d[1] += c.g * a;
      d[2] += c.b * a;
      d[3] = std::min(1.f, d[3] + a * std::max({c.r, c.g, c.b}));
      break;
    case Blend::Multiply:
      // The factor goes from 1 to the colour as a grows: a = 0.5 and c.r = 0.2 give 0.6. Alpha is
      // left alone.
      d[0] *= 1 - a + a * c.r;
      d[1] *= 1 - a + a * c.g;
      d[2] *= 1 - a + a * c.b;
      break;
    case Blend::Screen:
      // Moves the channel towards d[3], which is white at this pixel's alpha.
      d[0] = d[0] + c.r * a * (d[3] - d[0]);
      d[1] = d[1] + c.g * a * (d[3] - d[1]);
      d[2] = d[2] + c.b * a * (d[3] - d[2]);
      break;
    case Blend::Erase:
      for (int k = 0; k < 4; ++k) d[k] *= 1 - a;
      break;
  }
  // Restores the limit that Add can exceed: on an opaque pixel 0.8 + 0.5 is cut to 1.
  for (int k = 0; k < 3; ++k) d[k] = std::min(d[k], d[3]);
}

bool WritePng(const Canvas& c, const std::string& path) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(c.w) * c.h * 4);
  for (std::size_t i = 0; i < static_cast<std::size_t>(c.w) * c.h; ++i) {
    const float* s = &c.p[i * 4];
    const float a = std::clamp(s[3], 0.f, 1.f);
    const int a8 = static_cast<int>(std::lround(a * 255));
    out[i * 4 + 3] = static_cast<std::uint8_t>(a8);
    for (int k = 0; k < 3; ++k) {
      // Fully transparent pixels carry black so that they compress well.
      const float v = a8 == 0 ? 0.f : std::clamp(s[k] / a, 0.f, 1.f);
      out[i * 4 + k] = static_cast<std::uint8_t>(std::lround(v * 255));
    }
  }
  // This is a global setting of stb_image_write, so it also applies to later PNG writes.
  stbi_write_png_compression_level = 9;
  return stbi_write_png(path.c_str(), c.w, c.h, 4, out.data(), c.w * 4) != 0;
}

}  // namespace cg
