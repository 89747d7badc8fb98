#pragma once
// Frame time as the game sees it: scaled and unscaled frame deltas, the fixed physics
// step, and counters.

namespace engine {

struct Time {
  static constexpr double kDefaultFixedStep = 0.02;

  double fixedStep = kDefaultFixedStep;  // one physics step, in game time
  double maxDelta = 1.0 / 3.0;           // longer frames are clamped (catch-up cap)
  double timeScale = 1.0;

  double delta = 0;          // scaled frame time; the fixed step inside FixedUpdate
  double unscaledDelta = 0;  // real frame time
  double time = 0;           // scaled time since start
  double unscaledTime = 0;   // real time since start
  double fixedTime = 0;      // time of the physics step in progress or last run
  bool inFixedStep = false;
  long long frameCount = 0;
  double accumulator = 0;
};

}  // namespace engine
