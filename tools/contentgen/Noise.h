/*
 * Supplies repeatable randomness in two forms. Hash3 turns a grid position and a seed into bits
 * without any stored state; Cell uses them directly, Perlin turns them into gradients, and Fbm
 * sums several Perlin layers. Rng is the stateful form, where the order of calls decides which
 * number comes out.
 */
#pragma once
// Seeded noise and random numbers: the same seed always gives the same pictures on any
// machine (no library distributions are used).
#include <cmath>
#include <cstdint>

namespace cg {

// Each step can be undone, so different inputs never collide; zero maps to zero.
inline std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// b is hashed together with the seed before a joins, so swapping a and b gives another value. The
// casts make negative cells wrap in a defined way.
inline std::uint32_t Hash3(int a, int b, std::uint32_t seed) {
  return Hash(static_cast<std::uint32_t>(a) * 0x9E3779B1U ^ Hash(static_cast<std::uint32_t>(b) * 0x85EBCA77U ^ seed));
}

// Small deterministic generator (splitmix-like).
struct Rng {
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ULL + 0x1234567ULL) {}
  std::uint64_t Next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  float Uniform() { return static_cast<float>((Next() >> 40) * (1.0 / 16777216.0)); }  // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Uniform(); }
  // n must be positive, as it is the divisor.
  int Int(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

// Gradient noise in about [-1, 1].
inline float Perlin(float x, float y, std::uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float xf = x - xi, yf = y - yi;
  // Sixteen hash bits choose the angle of a unit gradient at the corner; the result is its dot
  // product with the offset to the point, so noise is zero on whole coordinates.
  auto grad = [&](int gx, int gy, float dx, float dy) {
    const std::uint32_t h = Hash3(gx, gy, seed);
    const float ang = (h & 0xFFFF) * (6.2831853f / 65536.f);
    return std::cos(ang) * dx + std::sin(ang) * dy;
  };
  // Its slope is zero at 0 and 1, which hides creases where cells meet.
  auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const float u = fade(xf), v = fade(yf);
  const float n00 = grad(xi, yi, xf, yf), n10 = grad(xi + 1, yi, xf - 1, yf);
  const float n01 = grad(xi, yi + 1, xf, yf - 1), n11 = grad(xi + 1, yi + 1, xf - 1, yf - 1);
  const float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  // Unit gradients reach about 0.707 in two dimensions; this factor stretches that to about 1.
  return (a + (b - a) * v) * 1.414f;
}

// Fractal sum of gradient noise, about [-1, 1].
inline float Fbm(float x, float y, std::uint32_t seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Perlin(x, y, seed + 1013u * i);
    norm += amp;
    amp *= 0.5f;
    x *= 2.03f;
    y *= 2.03f;
  }
  // Dividing by the summed weights keeps the range the same for any number of octaves, which must
  // be at least 1.
  return sum / norm;
}

// White noise in [0, 1) per integer cell.
inline float Cell(int x, int y, std::uint32_t seed) { return (Hash3(x, y, seed) & 0xFFFFFF) / 16777216.f; }

}  // namespace cg
