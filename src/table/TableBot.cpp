#include "table/TableBot.h"

#include <cmath>

namespace {
// A released flipper drops back for this long before the bot swings it again.
constexpr float kRest = 0.15f;
}  // namespace

engine::Vec2 TableBot::RandomPull() {
  const float angle = Uniform(-65.0f, 65.0f) * 3.14159265f / 180.0f;
  return {std::sin(angle), -std::cos(angle)};
}

float TableBot::RandomKoef() { return Uniform(0.55f, 1.0f); }

TableBot::Command TableBot::Decide(const View& v, float dt) {
  Command c;
  if (v.ballWaiting) {
    holdLeft_ = holdRight_ = -1;
    waitLaunch_ -= dt;
    if (waitLaunch_ <= 0) {
      waitLaunch_ = Uniform(0.4f, 1.0f);
      c.launch = true;
      c.pull = RandomPull();
      c.koef = RandomKoef();
    }
    return c;
  }
  // Swing when the ball comes down over a flipper blade.
  const bool near = v.ball.y < v.flipperY + 1.6f && v.ball.y > v.flipperY - 0.9f && std::fabs(v.ball.x) < 2.6f;
  if (near && v.velocity.y < 0.2f) {
    if (v.ball.x < 0.1f && holdLeft_ < -kRest) holdLeft_ = Uniform(0.18f, 0.35f);
    if (v.ball.x > -0.1f && holdRight_ < -kRest) holdRight_ = Uniform(0.18f, 0.35f);
  }
  holdLeft_ -= dt;
  holdRight_ -= dt;
  c.left = holdLeft_ > 0;
  c.right = holdRight_ > 0;
  return c;
}
