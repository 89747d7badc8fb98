/*
 * Runs the save as a countdown in left_: Launched fills it, Tick drains it and TakeSave spends it,
 * after which used_ blocks a new window until NewBall.
 */
#include "table/BallSave.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"

void BallSave::SetLamp(engine::SpriteRenderer* lamp) {
  lamp_ = engine::Ref<engine::SpriteRenderer>(lamp);
  ShowLamp(0);
}

void BallSave::NewBall() {
  used_ = false;
  left_ = 0;
  ShowLamp(0);
}

void BallSave::Launched() {
  if (used_ || window_ <= 0) return;
  left_ = window_;
  shown_ = 0;
  ShowLamp(1);
}

void BallSave::Tick(float seconds) {
  if (left_ <= 0) return;
  left_ = std::max(0.0f, left_ - seconds);
  shown_ += seconds;
  if (left_ <= 0) return ShowLamp(0);
  // On for the first half of each blink, off for the second.
  const float phase = shown_ * kBlinksPerSecond - std::floor(shown_ * kBlinksPerSecond);
  // A blink lasts 0.4 s: 0.1 s after launch the phase is 0.25 and the lamp is full, at 0.3 s it is
  // 0.75 and the lamp dims.
  ShowLamp(phase < 0.5f ? 1.0f : 0.25f);
}

bool BallSave::TakeSave() {
  if (left_ <= 0) return false;
  left_ = 0;
  used_ = true;
  ShowLamp(0);
  return true;
}

void BallSave::ShowLamp(float alpha) {
  engine::SpriteRenderer* lamp = lamp_.Get();
  if (!lamp) return;
  engine::Color c = lamp->color;
  c.a = alpha;
  lamp->color = c;
}
