#pragma once
// Easing curves for tweens and sequences: each maps the linear progress 0..1 of an
// animation to the progress of its value. Every curve starts at 0 and ends at 1; the
// Back curves overshoot in between.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
};

// Easing of a tween that sets none; a sequence's own easing defaults to Linear.
inline constexpr Ease kDefaultTweenEase = Ease::OutQuad;
inline constexpr Ease kDefaultSequenceEase = Ease::Linear;

// Eased progress at t (clamped to 0..1). Exactly 0 at t = 0 and exactly 1 at t = 1.
float EaseValue(Ease ease, float t);

// The curve's name as written in content ("OutCubic", "InOutBack", ...).
std::string_view EaseName(Ease ease);
// False (and out untouched) for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
