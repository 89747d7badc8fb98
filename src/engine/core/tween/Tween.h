#pragma once
// An animation on the tween clock: a value tween (ValueTween) or a Sequence of them.
// A tween waits its delay, then plays its loops; each loop runs LoopDuration() seconds
// of scaled game time (or of real time after SetUpdate(true)). The TweenManager of the
// world advances every running tween once per frame, after the components' Update.
//
// A tween made during a frame starts counting at that frame's time and first moves in
// the next frame's update, so a 0.2 s tween made in frame N ends in the frame whose
// time is 0.2 s later. Settings are chainable and belong before the tween starts (and
// before it is added to a sequence).
//
// A tween with a target (SetTarget, or a node shortcut) holds it weakly: once the target
// is destroyed, or its destruction is pending, the tween stops silently and calls none
// of its callbacks again.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/tween/Ease.h"

namespace engine {

class Object;
class Sequence;
class Tween;
class TweenManager;

using TweenPtr = std::shared_ptr<Tween>;

// Restart replays every loop from the start values; Yoyo plays every second loop
// backwards (value tweens only; a sequence always restarts).
enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: how many times to play, -1 for endless. Inside a sequence endless counts as one.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advance by real (unscaled) time, unaffected by the world's time scale.
  Tween& SetUpdate(bool unscaledTime);
  // The object this tween animates; null for none.
  Tween& SetTarget(Object* target);

  // Callbacks. OnStart: when the delay is over, before the first value is applied.
  // OnUpdate: after each frame's step. OnStepComplete: at the end of every loop.
  // OnComplete: when the last loop ends. OnKill: when the tween leaves play, completed
  // or killed (not when its target died). A second call replaces the callback.
  Tween& OnStart(Callback fn);
  Tween& OnUpdate(Callback fn);
  Tween& OnStepComplete(Callback fn);
  Tween& OnComplete(Callback fn);
  Tween& OnKill(Callback fn);

  // A paused tween keeps its place and does not advance.
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Stops the tween for good. With complete, it first jumps to its end: remaining
  // values and callbacks of the current pass are applied in order and OnComplete runs
  // (an endless tween ends its current loop). Safe inside any callback. Does nothing
  // on a tween already stopped.
  void Kill(bool complete = false);

  // Neither completed nor killed, and its target (if any) still alive.
  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsComplete() const { return complete_; }
  bool IsInSequence() const { return parent_ != nullptr; }

  Object* target() const;
  Ease ease() const { return ease_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  double delay() const { return delay_; }
  bool isUnscaled() const { return unscaled_; }
  // One loop; with includeLoops the delay and every loop (infinity when endless).
  double Duration(bool includeLoops = false) const;
  // Time on this tween's own clock since it started counting, delay included.
  double Elapsed() const { return elapsed_; }
  long long CompletedLoops() const { return completedLoops_; }

 protected:
  explicit Tween(Ease defaultEase);

  // Length of one loop in seconds.
  virtual double LoopDuration() const = 0;
  // Moves forward inside the current loop to position `to` (0..LoopDuration()). `from` is
  // the previous position in this loop, or -1 when the loop is just being entered.
  virtual void SeekLoop(double from, double to) = 0;
  // Puts the animated values back to where this tween started (restart of a loop).
  virtual void ResetLoopValues() = 0;
  // Drops getters, setters and children once the tween is out of play.
  virtual void ReleaseContent() {}
  // True when the tween (or one of its parts) animates this object.
  virtual bool Involves(const Object* target) const;

  // Stopped for any reason: killed, target gone, or an enclosing sequence stopped.
  // Marks the tween stopped when its target has died.
  bool CheckHalted();
  // This loop plays backwards (Yoyo).
  bool PlaysBackward() const { return loopType_ == LoopType::Yoyo && (completedLoops_ % 2) == 1; }
  // Value tweens can play backwards; sequences cannot.
  virtual bool CanYoyo() const { return true; }
  static void Fire(const Callback& fn) {
    if (fn) fn();
  }

  Ease ease_;

 private:
  friend class Sequence;
  friend class TweenManager;

  // Moves to time t (seconds since the start of this tween, delay included). Only forward.
  void Advance(double t);
  void AdvanceSteps(double t);
  // Finishes the current loop; false when the tween stopped or completed.
  bool EndLoop(double loopDuration);
  // Back to before its start, values included (its sequence restarts a loop).
  void ResetTimeline();
  // Jumps to the end, applying what remains.
  void FinishNow();
  void MarkKilled(bool fireKill);
  void StopSilently();
  void Release();
  int EffectiveLoops() const { return (parent_ && loops_ < 0) ? 1 : loops_; }
  bool TargetDead() const;

  Object* target_ = nullptr;
  std::weak_ptr<const void> targetToken_;
  bool hasTarget_ = false;

  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  // Play state.
  Sequence* parent_ = nullptr;  // the sequence this tween was added to
  double elapsed_ = 0;          // own clock of a top-level tween
  double pos_ = -1;             // position in the current loop; -1 before entering it
  long long completedLoops_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool inAdvance_ = false;
  bool completeRequested_ = false;  // Kill(true) asked for while advancing
  bool registered_ = false;         // handed to a TweenManager
  long long bornFrame_ = 0;
  bool bornInFrame_ = false;
};

// Kills the tween (when there is one) and clears the handle: "stop and discard".
template <typename T>
void KillAndReset(std::shared_ptr<T>& tween, bool complete = false) {
  std::shared_ptr<T> held = std::move(tween);
  tween.reset();
  if (held) held->Kill(complete);
}

}  // namespace engine
