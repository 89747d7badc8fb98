#pragma once
// Pictures of the painter: a float map (masks, distances, heights) and an RGBA canvas
// kept with premultiplied alpha while painting and written out with straight alpha.
#include <string>
#include <vector>

#include "Color.h"

namespace cg {

struct Map {
  int w = 0, h = 0;
  std::vector<float> v;
  Map() = default;
  Map(int w_, int h_, float fill = 0) : w(w_), h(h_), v(static_cast<std::size_t>(w_) * h_, fill) {}
  float& at(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
  float at(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
  float Sample(int x, int y) const {  // clamped to the edge
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    return at(x, y);
  }
};

// Gaussian-like blur (three box passes) with the given radius in pixels.
void Blur(Map& m, float radius);
// Shifts a map by whole pixels, filling with zero.
Map Shift(const Map& m, int dx, int dy);

struct Canvas {
  int w = 0, h = 0;
  std::vector<float> p;  // premultiplied r, g, b, a
  Canvas() = default;
  Canvas(int w_, int h_) : w(w_), h(h_), p(static_cast<std::size_t>(w_) * h_ * 4, 0.f) {}
  float* px(int x, int y) { return &p[(static_cast<std::size_t>(y) * w + x) * 4]; }
  const float* px(int x, int y) const { return &p[(static_cast<std::size_t>(y) * w + x) * 4]; }
  void FlipX();
  void FlipY();
};

enum class Blend { Over, Add, Multiply, Screen, Erase };

// Paints straight colour c at coverage a onto one pixel.
void BlendPixel(float* dst, const Rgba& c, float a, Blend mode);

// Writes an 8-bit straight-alpha PNG; false when the file cannot be written.
bool WritePng(const Canvas& c, const std::string& path);

}  // namespace cg
