#pragma once
// Running a test world forward: frames of 20 ms, each with one physics step, as the
// game's fixed step makes them; seconds are rounded to whole frames.
#include "engine/core/World.h"

namespace test_support {

constexpr double kFrameSeconds = 0.02;

inline int FramesIn(double seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5); }

inline void Frames(engine::World& world, int n, double dt = kFrameSeconds) {
  for (int i = 0; i < n; ++i) world.Tick(dt);
}

inline void Seconds(engine::World& world, double seconds) { Frames(world, FramesIn(seconds)); }

}  // namespace test_support
