/*
 * Turns linear progress into eased progress, and curves into their text names and back. EaseValue
 * answers for both ends and for everything beyond them itself, so the formulas in Curve only see t
 * strictly between 0 and 1. Both name lookups scan the one table kNames. Nothing here changes at
 * run time, so calls may come in any order.
 */
#include "engine/core/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half

struct NamedEase {
  Ease ease;
  std::string_view name;
};

// A new curve needs a row here as well as a case in Curve: without the row EaseName reports it as
// "Linear" and EaseFromName rejects its name.
constexpr NamedEase kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InCirc, "InCirc"},   {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
};

float Pow(float x, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    // The root stays real only while t is at most 1, which EaseValue ensures.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 up to 0. At t = 0.5 it is -0.5, and the sum 1 - 0.338 + 0.425 = 1.088 is
      // already past the end value.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f
                 ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                 : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
  }
  // Reached only by a value outside the enum, which then plays as linear.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // Pins the end exactly, since float rounding in a formula could miss 1 slightly.
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

// The match is exact, letter case included: "outquad" is not found.
bool EaseFromName(std::string_view name, Ease& out) {
  for (const auto& n : kNames)
    if (n.name == name) {
      out = n.ease;
      return true;
    }
  return false;
}

}  // namespace engine
