#pragma once
// A timeline of tweens, nested sequences, waits and callbacks, played as one tween.
//   Append   places an item at the current end of the sequence;
//   Join     starts an item together with the item placed last;
//   Insert   places an item at a given time;
//   AppendInterval adds a wait at the end; AppendCallback / InsertCallback run a function.
// The sequence lasts until its last item ends. Its own easing (Linear unless set)
// reshapes the whole timeline. Loops restart the timeline from the values it started
// with. When one frame passes several items they are all applied in that frame, in the
// order of their start times (items starting together in the order they were added).
//
// Items are added while the sequence is being built, before its first update; a tween
// belongs to one sequence at most and is set up (duration, loops, delay) before it is
// added. A tween's endless loops count as one inside a sequence.
#include <memory>
#include <vector>

#include "engine/core/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence& Append(const TweenPtr& tween);
  Sequence& Append(Tween& tween);
  Sequence& Join(const TweenPtr& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  Sequence& Insert(float atSeconds, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback fn);
  Sequence& InsertCallback(float atSeconds, Callback fn);

  // The settings of Tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetUpdate(bool unscaledTime) {
    Tween::SetUpdate(unscaledTime);
    return *this;
  }
  Sequence& SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& OnStart(Callback fn) {
    Tween::OnStart(std::move(fn));
    return *this;
  }
  Sequence& OnUpdate(Callback fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
  }
  Sequence& OnStepComplete(Callback fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
  }
  Sequence& OnComplete(Callback fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }
  Sequence& OnKill(Callback fn) {
    Tween::OnKill(std::move(fn));
    return *this;
  }

  std::size_t itemCount() const { return items_.size(); }

 protected:
  double LoopDuration() const override { return duration_; }
  void SeekLoop(double from, double to) override;
  void ResetLoopValues() override;
  void ReleaseContent() override;
  bool Involves(const Object* target) const override;
  bool CanYoyo() const override { return false; }

 private:
  struct Item {
    double start = 0;
    TweenPtr tween;     // a tween or nested sequence, or
    Callback callback;  // a callback
  };

  bool CanBuild(const char* what) const;
  bool Adopt(Tween& tween, const char* what);
  void Place(double at, Tween& tween, const char* what);
  void PlaceItem(Item item);
  double Eased(double raw) const;

  std::vector<Item> items_;  // sorted by start; equal starts keep their order
  double duration_ = 0;
  double lastStart_ = 0;  // start of the item placed last (Join starts there)
};

}  // namespace engine
