#pragma once
// Vector, rotation and colour types shared by the engine and the game (glm underneath).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0..255 bytes, or a "#RRGGBB"/"#RRGGBBAA" text (white when malformed).
  static Color FromBytes(int r, int g, int b, int a = 255);
  static bool FromHex(const char* text, Color& out);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);
float Lerp(float a, float b, float t);

// Euler angles in degrees, applied Z, then X, then Y (the table is seen down the z axis).
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);

constexpr Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

}  // namespace engine
