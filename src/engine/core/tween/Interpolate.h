#pragma once
// How a tween blends between its start and end values at eased progress t. Rotations
// take the shortest way round; colours blend per channel.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace engine {

inline float TweenBlend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenBlend(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenBlend(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 TweenBlend(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Color TweenBlend(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
// Back easing overshoots past 1 (and below 0): slerp handles t outside 0..1 by
// extrapolating along the same arc.
inline Quat TweenBlend(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

}  // namespace engine
