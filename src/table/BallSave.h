#pragma once
// The ball save of a table: for a few seconds after each launch (the table's authored
// ballSaveSeconds, none when 0) a ball that drains goes back to its start point to be
// launched again instead of ending the round, once per ball. A lamp at the drain blinks
// while the save is armed and goes dark when it runs out or is used.
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class BallSave {
 public:
  // The lamp blinks this many times a second while armed.
  static constexpr float kBlinksPerSecond = 2.5f;

  void SetWindow(float seconds) { window_ = seconds > 0 ? seconds : 0; }
  float window() const { return window_; }
  void SetLamp(engine::SpriteRenderer* lamp);
  // A new ball: the save may be used again.
  void NewBall();
  // The ball was launched: the window opens unless this ball's save was used.
  void Launched();
  // Advances the window and the lamp.
  void Tick(float seconds);
  // The ball drained: true (and the save is spent) when it is to be saved.
  bool TakeSave();
  bool armed() const { return left_ > 0; }
  float left() const { return left_; }

 private:
  void ShowLamp(float alpha);

  float window_ = 0;
  float left_ = 0;
  float shown_ = 0;
  bool used_ = false;
  engine::Ref<engine::SpriteRenderer> lamp_;
};
