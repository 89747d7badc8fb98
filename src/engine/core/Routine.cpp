/*
 * Runs coroutines in steps on the World's clock. Start wraps a coroutine in an entry and runs it
 * to its first wait; the awaiters record on the entry in t_running what it is waiting for, and the
 * three Resume passes continue the entries whose wait is over. An entry's leaf is the innermost
 * nested routine, the one to resume next. Stopping only sets done: a later Sweep drops the entry,
 * and the coroutine frame goes with its last reference.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {
namespace {
thread_local RoutineEntry* t_running = nullptr;
}

// The exception is logged and goes no further, so a failed nested routine ends like a finished one
// and its parent carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    LogError(std::string("routine failed: ") + ex.what());
  } catch (...) {
    LogError("routine failed with an unknown exception");
  }
}

// Makes the awaiting parent the leaf again and jumps straight into it. A root has no continuation,
// so the no-op handle returns control to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  std::coroutine_handle<> next = h.promise().continuation;
  if (RoutineEntry* e = t_running) {
    if (next) {
      e->leaf = next;
    }
  }
  return next ? next : std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  child.promise().continuation = parent;
  if (RoutineEntry* e = t_running) e->leaf = child;
  return child;
}

void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  RoutineEntry* e = t_running;
  if (!e) return;
  World* w = World::CurrentOrNull();
  e->wait = kind;
  e->predicate = std::move(predicate);
  // Inside a frame "next frame" is the following one; outside, the coming one.
  e->frame = w ? (w->isInFrame() ? w->time().frameCount : w->time().frameCount - 1) : -1;
  if (w) {
    if (kind == RoutineWait::Seconds) e->until = w->time().time + seconds;
    if (kind == RoutineWait::SecondsRealtime) e->until = w->time().unscaledTime + seconds;
  }
}

bool RoutineHandle::IsRunning() const {
  auto e = entry_.lock();
  return e && !e->done;
}

void RoutineHandle::Stop() {
  // Only marks the entry, because the routine may be stopping itself and its frame is still
  // executing. It then runs on to its next wait and is not resumed.
  if (auto e = entry_.lock()) e->done = true;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto e = target.lock();
  return !e || e->done;
}

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (RoutineEntry* e = t_running) {
    e->wait = RoutineWait::Routine;
    e->waitFor = target;
    e->waitForSet = true;
  }
}

RoutineEntry::~RoutineEntry() {
  if (root) root.destroy();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineEntry* RoutineScheduler::Running() { return t_running; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  auto e = std::make_shared<RoutineEntry>();
  e->owner = owner;
  e->owned = owner != nullptr;
  e->root = routine.release();
  e->leaf = e->root;
  // Listed before its first step, so a StopAllRoutines call made within that step finds it too.
  entries_.push_back(e);
  Resume(e);  // runs up to its first wait, as a direct call would
  return RoutineHandle(e);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& e : entries_)
    if (e->owned && e->owner.Get() == owner) e->done = true;
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) e->done = true;
  // Destroying frames may run destructors that start nothing; clear in one go.
  auto old = std::move(entries_);
  entries_.clear();
  old.clear();
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
  if (e->done) return;
  // A routine may start another in the middle of a step, which nests this call. Restoring the
  // pointer makes the outer routine's next wait land on its own entry.
  RoutineEntry* saved = t_running;
  t_running = e.get();
  e->wait = RoutineWait::None;
  e->waitForSet = false;
  std::coroutine_handle<> leaf = e->leaf;
  leaf.resume();
  t_running = saved;
  // The root is tested rather than the leaf, since a nested routine may finish while its parent
  // still has work to do.
  if (e->root.done()) e->done = true;
}

bool RoutineScheduler::Ready(const RoutineEntry& e, RoutineWait phase) const {
  const Time& t = world_.time();
  switch (e.wait) {
    // At frameCount 10, a wait begun inside the frame stored 10 and is ready at 11; one begun
    // outside stored 9 and is ready at 10.
    case RoutineWait::NextFrame: return phase == RoutineWait::NextFrame && t.frameCount > e.frame;
    // The small tolerance keeps a rounding error in the summed time from costing an extra frame.
    case RoutineWait::Seconds: return phase == RoutineWait::NextFrame && t.time >= e.until - 1e-9;
    case RoutineWait::SecondsRealtime: return phase == RoutineWait::NextFrame && t.unscaledTime >= e.until - 1e-9;
    case RoutineWait::Until: return phase == RoutineWait::NextFrame && (!e.predicate || e.predicate());
    case RoutineWait::Routine: {
      if (phase != RoutineWait::NextFrame) return false;
      auto other = e.waitFor.lock();
      // An entry that is already gone counts as finished, so waiting on a swept routine does not
      // hang.
      return !other || other->done;
    }
    case RoutineWait::EndOfFrame: return phase == RoutineWait::EndOfFrame;
    case RoutineWait::FixedStep: return phase == RoutineWait::FixedStep;
    case RoutineWait::None: return false;
  }
  return false;
}

void RoutineScheduler::Sweep() {
  for (auto& e : entries_) {
    if (e->done) continue;
    if (e->owned) {
      Component* c = e->owner.Get();
      // The owner's enabled flag is not looked at; only its destruction or an inactive node ends
      // the routine.
      if (!c || c->IsDestroyPending() || !c->node() || !c->node()->activeInHierarchy()) e->done = true;
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->done; }),
                 entries_.end());
}

namespace {
// The count is fixed at the start, so routines started during the pass wait for a later one. The
// copied pointer keeps an entry alive if the vector reallocates or is emptied, and the second
// bound covers StopAll shrinking the list mid-pass.
template <typename F>
void ForSnapshot(std::vector<std::shared_ptr<RoutineEntry>>& entries, F f) {
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
    std::shared_ptr<RoutineEntry> e = entries[i];
    f(e);
  }
}
}  // namespace

void RoutineScheduler::ResumeAfterUpdate() {
  Sweep();
  ForSnapshot(entries_, [&](auto& e) {
    if (!e->done && Ready(*e, RoutineWait::NextFrame)) Resume(e);
  });
}

void RoutineScheduler::ResumeAfterFixedStep() {
  Sweep();
  ForSnapshot(entries_, [&](auto& e) {
    if (!e->done && Ready(*e, RoutineWait::FixedStep)) Resume(e);
  });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  Sweep();
  ForSnapshot(entries_, [&](auto& e) {
    if (!e->done && Ready(*e, RoutineWait::EndOfFrame)) Resume(e);
  });
  // Drops what finished in this pass now, so those frames are freed without waiting for the next
  // pass.
  Sweep();
}

}  // namespace engine
