/*
 * Turns colours written in JSON into floats from 0 to 1 and back into hex text. A string is either
 * hex or a palette name, and a name is looked up and parsed again, so palette entries may refer to
 * one another. Input that fits no form throws.
 */
#include "Color.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace cg {

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Rgba FromHex(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw std::runtime_error("bad colour '" + s + "'");
  float v[4] = {0, 0, 0, 1};
  // Reads one pair of digits per turn: "#FF8000" fills slots 0, 1 and 2, and the alpha in slot 3
  // stays 1 unless a fourth pair is given.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
    if (hi < 0 || lo < 0) throw std::runtime_error("bad colour '" + s + "'");
    v[i / 2] = (hi * 16 + lo) / 255.0f;
  }
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

Rgba ParseColor(const nlohmann::json& j, const Palette& palette) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // "name" or "name*0.5" (alpha scaled) from the palette.
    float alphaScale = 1;
    if (auto star = s.find('*'); star != std::string::npos) {
      alphaScale = std::stof(s.substr(star + 1));
      s = s.substr(0, star);
    }
    Rgba c;
    if (!s.empty() && s[0] == '#') c = FromHex(s);
    else {
      auto it = palette.find(s);
      if (it == palette.end()) throw std::runtime_error("unknown colour '" + s + "'");
      c = ParseColor(it->second, palette);
    }
    // Scales multiply along a chain of names: half of an entry with alpha 0.8 gives 0.4.
    c.a *= alphaScale;
    return c;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Rgba c{j[0].get<float>() / 255, j[1].get<float>() / 255, j[2].get<float>() / 255, 1};
    if (j.size() == 4) c.a = j[3].get<float>() / 255;
    return c;
  }
  throw std::runtime_error("bad colour " + j.dump());
}

std::string ToHex(const Rgba& c) {
  // Clamps before rounding, so each channel fits two digits; 0.5 becomes 128, written 80.
  auto b = [](float f) { return static_cast<int>(std::lround(std::fmin(1.f, std::fmax(0.f, f)) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

}  // namespace cg
