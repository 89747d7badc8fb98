/*
 * Turns a direction into a rotation for the aiming line, and works out the shot's direction from
 * the ball, the hinge and the slope. Vectors no longer than 1e-9 count as having no direction,
 * which avoids dividing by zero.
 */
#include "table/flippers/TargetLine.h"

#include <cmath>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::Vec3 UnitOr(const engine::Vec3& v, const engine::Vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : fallback;
}

}  // namespace

float TargetLine::AngleFor(const engine::Vec3& d) {
  const engine::Vec3 u{0, 1, 0};
  const engine::Vec3 f{0, 0, 1};
  const float len = glm::length(d);
  if (!(len > 1e-9f)) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float c = glm::clamp(glm::dot(u, d) / len, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(c));
  // The z of the cross product gives the sign: (1, 0, 0) yields -90, (-1, 0, 0) yields 90.
  const float side = glm::dot(f, glm::cross(u, d));
  return side >= 0 ? angle : -angle;
}

void TargetLine::Lay(const engine::Vec3& from, const engine::Vec3& d) {
  node()->SetEulerAngles({0, 0, AngleFor(d)});
  node()->SetPosition(from);
}

void TargetLine::Park() { node()->SetPosition(kParked); }

void TargetLine::Start() {
  auto* sprite = node()->GetComponentInChildren<engine::SpriteRenderer>(true);
  Core* core = Core::Q();
  if (sprite && core && core->Data) sprite->sortingOrder = core->Data->ordersLayers.ORDER_BALL - 1;
}

TargetAim TargetAim::Compute(const engine::Vec3& ball, const engine::Vec3& pivot, const engine::Vec3& slopePoint,
                             float offset) {
  const engine::Vec3 d = ball - pivot;
  const bool left = ball.x < 0;
  // How a point of the blade at the ball moves when the flipper swings up.
  const engine::Vec3 n = UnitOr(left ? engine::Vec3(-d.y, d.x, 0) : engine::Vec3(d.y, -d.x, 0), {0, 1, 0});
  const engine::Vec3 target = slopePoint + engine::Vec3(left ? offset : -offset, 0, 0);
  const engine::Vec3 t = target - ball;
  const float tx = UnitOr(t, n).x;
  TargetAim aim;
  // Left side, ball (-1, -4), pivot (-2, -4): n is (0, 1). A target at (-2.5, 0) gives t = (-1.5,
  // 4) and tx about -0.35, below 0, so the tangent is used.
  aim.isAreaLimit = glm::length(t) <= 1e-9f || (left ? tx < n.x : tx > n.x);
  aim.direction = aim.isAreaLimit ? n : t;
  return aim;
}
