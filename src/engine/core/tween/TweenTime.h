#pragma once
// Time tolerance of the tween clock. Durations arrive as floats (0.1f is not 0.1), and
// frame times add up with rounding: two moments closer than this count as the same, so a
// 0.1 s tween ticked twice by 0.05 s ends in the second frame.
namespace engine {

inline constexpr double kTweenTimeEpsilon = 1e-5;

}  // namespace engine
