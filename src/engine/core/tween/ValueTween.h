#pragma once
// A tween of one value of type T (float, Vec2, Vec3, Vec4, Color or Quat) read through a
// getter and written through a setter. The start value is read when the tween starts
// (after its delay); every step writes the blend of start and end at the eased progress,
// the exact start value at progress 0 and the exact end value at the end.
#include <functional>
#include <utility>

#include "engine/core/tween/Interpolate.h"
#include "engine/core/tween/Tween.h"

namespace engine {

template <typename T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, const T& end, float duration)
      : Tween(kDefaultTweenEase),
        get_(std::move(getter)),
        set_(std::move(setter)),
        end_(end),
        duration_(duration > 0 ? static_cast<double>(duration) : 0.0) {}

  const T& endValue() const { return end_; }
  // The value read at the start (meaningful once the tween has started).
  const T& startValue() const { return start_; }
  bool hasStarted() const { return captured_; }

 protected:
  double LoopDuration() const override { return duration_; }

  void SeekLoop(double /*from*/, double to) override {
    if (!captured_) {
      if (get_) start_ = get_();
      captured_ = true;
    }
    if (!set_) return;
    double u = duration_ > 0 ? to / duration_ : 1.0;
    if (PlaysBackward()) u = 1.0 - u;
    if (u >= 1.0) set_(end_);
    else if (u <= 0.0) set_(start_);
    else set_(TweenBlend(start_, end_, EaseValue(ease_, static_cast<float>(u))));
  }

  void ResetLoopValues() override {
    if (captured_ && set_) set_(start_);
  }

  void ReleaseContent() override {
    get_ = nullptr;
    set_ = nullptr;
  }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_;
  double duration_;
  bool captured_ = false;
};

}  // namespace engine
