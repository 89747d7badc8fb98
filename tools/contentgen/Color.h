#pragma once
// Colours of the painter: straight RGBA floats in 0..1, parsed from recipe text
// ("#RRGGBB", "#RRGGBBAA", a palette name, or [r, g, b, a] in 0..255).
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace cg {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

using Palette = std::map<std::string, nlohmann::json>;

// Throws std::runtime_error with a readable reason on a malformed colour.
Rgba ParseColor(const nlohmann::json& j, const Palette& palette);
// "#RRGGBBAA" of a colour.
std::string ToHex(const Rgba& c);

}  // namespace cg
