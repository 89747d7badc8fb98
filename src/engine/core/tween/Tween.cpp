/*
 * Runs the life of one tween: delay, loops, callbacks and the ways it can stop. Advance takes an
 * absolute time on the tween's clock, and AdvanceSteps turns it into whole loops closed by EndLoop
 * plus one partial SeekLoop, which the subclass applies. Any callback may kill the tween or
 * destroy its target, so CheckHalted is asked again after each one before play goes on. Completion
 * and killing are separate flags: complete_ can be undone by ResetTimeline, killed_ is final.
 */
#include "engine/core/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "engine/core/tween/TweenTime.h"

namespace engine {
namespace {

// An endless tween that fell this many loops behind (a long frame over short loops)
// skips the older ones instead of replaying them all.
constexpr long long kMaxLoopsPerStep = 64;

double CleanSeconds(float seconds) {
  return (std::isfinite(seconds) && seconds > 0) ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

Tween::Tween(Ease defaultEase) : ease_(defaultEase) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = CleanSeconds(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and 0 becomes 1, so at least one loop plays.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = (type == LoopType::Yoyo && !CanYoyo()) ? LoopType::Restart : type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  targetToken_ = target ? target->LifeToken() : std::weak_ptr<const void>();
  return *this;
}

Tween& Tween::OnStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Callback fn) {
  onKill_ = std::move(fn);
  return *this;
}

// An object whose destruction is only pending is still returned while its token lives, although
// TargetDead already counts it as gone.
Object* Tween::target() const { return (hasTarget_ && !targetToken_.expired()) ? target_ : nullptr; }

// The token is tested first because target_ may be dereferenced only while the object exists.
bool Tween::TargetDead() const { return hasTarget_ && (targetToken_.expired() || target_->IsDestroyPending()); }

bool Tween::IsActive() const {
  for (const Tween* t = this; t; t = t->parent_)
    if (t->killed_ || t->TargetDead()) return false;
  return !complete_;
}

// A 0.5 s delay and two loops of 1 s give 1 without loops and 2.5 with them.
double Tween::Duration(bool includeLoops) const {
  const double d = LoopDuration();
  if (!includeLoops) return d;
  const int loops = EffectiveLoops();
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay_ + d * loops;
}

// The token test keeps a new object at a dead target's old address from matching.
bool Tween::Involves(const Object* target) const { return hasTarget_ && target_ == target && !targetToken_.expired(); }

// Not a plain query: a dead target marks its own tween as killed. A stopped parent halts its parts
// without marking them.
bool Tween::CheckHalted() {
  if (killed_) return true;
  if (TargetDead()) {
    StopSilently();
    return true;
  }
  return parent_ && parent_->CheckHalted();
}

void Tween::Advance(double t) {
  inAdvance_ = true;
  AdvanceSteps(t);
  inAdvance_ = false;
  if (completeRequested_) {
    // Cleared before finishing, because FinishNow comes back through Advance and would otherwise
    // see the same request again.
    completeRequested_ = false;
    if (!killed_) {
      FinishNow();
      MarkKilled(true);
    }
  }
}

void Tween::AdvanceSteps(double t) {
  if (complete_ || CheckHalted()) return;
  if (!started_) {
    if (t < delay_ - kTweenTimeEpsilon) return;
    started_ = true;
    Fire(onStart_);
    if (CheckHalted()) return;
  }
  const double d = LoopDuration();
  const int loops = EffectiveLoops();
  const bool endless = loops < 0;
  // Handled apart because the loop count below divides by d.
  if (d <= kTweenTimeEpsilon) {
    // Zero length: every step plays the remaining loops at once (one per step when endless).
    const long long n = endless ? 1 : loops - completedLoops_;
    for (long long i = 0; i < n; ++i)
      if (!EndLoop(d)) return;
    return;
  }
  const double inLoops = std::max(0.0, t - delay_);
  // With a 0.5 s delay and 1 s loops, t = 2.75 leaves 2.25 in the loops: two are complete and the
  // third stands at 0.25. The epsilon keeps rounding from delaying a loop's end to the next step.
  long long reached = static_cast<long long>(std::floor((inLoops + kTweenTimeEpsilon) / d));
  if (!endless) reached = std::min<long long>(reached, loops);
  if (endless && reached - completedLoops_ > kMaxLoopsPerStep) {
    // With 100 loops reached and none completed the count jumps to 36 and 64 are played; the
    // skipped ones fire no OnStepComplete.
    completedLoops_ = reached - kMaxLoopsPerStep;
  }
  while (completedLoops_ < reached)
    if (!EndLoop(d)) return;
  const double local = std::clamp(inLoops - static_cast<double>(completedLoops_) * d, 0.0, d);
  SeekLoop(pos_, local);
  pos_ = local;
  if (CheckHalted()) return;
  Fire(onUpdate_);
}

bool Tween::EndLoop(double loopDuration) {
  SeekLoop(pos_, loopDuration);
  pos_ = loopDuration;
  if (CheckHalted()) return false;
  // Counted only after the seek, since PlaysBackward reads the parity of this count and would flip
  // the loop's final value.
  ++completedLoops_;
  const int loops = EffectiveLoops();
  const bool last = loops >= 0 && completedLoops_ >= loops;
  if (last) {
    // Set before the callbacks, so a Kill(true) inside them does not try to finish the tween
    // again.
    complete_ = true;
    // The last loop's OnUpdate fires here because AdvanceSteps returns as soon as EndLoop gives
    // false.
    Fire(onUpdate_);
    if (CheckHalted()) return false;
  }
  Fire(onStepComplete_);
  if (CheckHalted()) return false;
  if (last) {
    Fire(onComplete_);
    return false;
  }
  // Yoyo skips the reset, as its next loop sets off from where this one ended.
  if (loopType_ == LoopType::Restart) ResetLoopValues();
  pos_ = -1;
  return true;
}

void Tween::ResetTimeline() {
  if (killed_) return;
  // A part that never started has changed no values, so there is nothing to put back.
  if (started_ && !TargetDead()) ResetLoopValues();
  started_ = false;
  complete_ = false;
  completedLoops_ = 0;
  pos_ = -1;
}

void Tween::FinishNow() {
  if (killed_ || complete_) return;
  if (CheckHalted()) return;
  // Endless play is cut to end with the current loop: after 3 completed loops, loops_ becomes 4.
  if (EffectiveLoops() < 0)
    loops_ = static_cast<int>(std::min<long long>(completedLoops_ + 1, std::numeric_limits<int>::max()));
  const double end = delay_ + LoopDuration() * EffectiveLoops();
  // Only a top-level tween has a clock of its own; a part is timed by its sequence.
  if (!parent_) elapsed_ = std::max(elapsed_, end);
  Advance(end);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (CheckHalted()) return;  // its target died or its sequence stopped
  if (complete && !complete_) {
    // Finishing at once would re-enter AdvanceSteps while pos_ and the loop count are half
    // updated, so Advance does it afterwards.
    if (inAdvance_) {
      completeRequested_ = true;  // finished when the running step returns
      return;
    }
    FinishNow();
    // A callback fired while finishing may already have killed the tween.
    if (killed_) return;
  }
  MarkKilled(true);
}

void Tween::MarkKilled(bool fireKill) {
  if (killed_) return;
  // Set before the callback, so a Kill inside OnKill returns at once and OnKill cannot run twice.
  killed_ = true;
  if (fireKill) Fire(onKill_);
}

void Tween::StopSilently() { killed_ = true; }

void Tween::Release() {
  killed_ = true;
  // Dropping the callbacks frees what they captured, which may include a pointer that keeps this
  // very tween alive.
  onStart_ = nullptr;
  onUpdate_ = nullptr;
  onStepComplete_ = nullptr;
  onComplete_ = nullptr;
  onKill_ = nullptr;
  ReleaseContent();
}

}  // namespace engine
