#pragma once
// Step-wise routines on C++20 coroutines. A routine is a function returning Routine
// that suspends between its steps:
//   co_await NextFrame();          resume in the next frame, after Update
//   co_await Seconds(0.5);         after half a second of scaled time
//   co_await SecondsRealtime(2);   after two seconds of real time
//   co_await EndOfFrame();         at the end of this frame, after drawing
//   co_await NextFixedStep();      after the next physics step
//   co_await Until([&]{ return ready; });
//   co_await OtherRoutine();       run another routine to its end, then go on
//   co_await handle;               wait for a routine started elsewhere
// A component owns the routines it starts; they stop when it is destroyed or its node
// becomes inactive.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class World;
struct RoutineEntry;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() noexcept {}
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

 private:
  Handle handle_;
};

// A started routine; empty or finished handles read as not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineEntry> e) : entry_(e) {}
  bool IsRunning() const;
  void Stop();
  void Reset() { entry_.reset(); }

  struct Awaiter {
    std::weak_ptr<RoutineEntry> target;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{entry_}; }

 private:
  std::weak_ptr<RoutineEntry> entry_;
};

enum class RoutineWait { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until, Routine };

// Base of the wait awaitables: each records what the running routine waits for.
struct RoutineWaitAwaiter {
  RoutineWait kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() noexcept {}
};

inline RoutineWaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline RoutineWaitAwaiter Seconds(double s) { return {RoutineWait::Seconds, s, {}}; }
inline RoutineWaitAwaiter SecondsRealtime(double s) { return {RoutineWait::SecondsRealtime, s, {}}; }
inline RoutineWaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
inline RoutineWaitAwaiter NextFixedStep() { return {RoutineWait::FixedStep, 0, {}}; }
inline RoutineWaitAwaiter Until(std::function<bool()> pred) { return {RoutineWait::Until, 0, std::move(pred)}; }

struct RoutineEntry {
  Ref<Component> owner;
  bool owned = false;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  long long frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  std::weak_ptr<RoutineEntry> waitFor;
  bool waitForSet = false;
  bool done = false;
  ~RoutineEntry();
};

// Runs every routine of a world; the world calls it at the points of its frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Component* owner);
  void StopOwnedBy(const Component* owner);
  void StopAll();

  void ResumeAfterUpdate();
  void ResumeAfterFixedStep();
  void ResumeAtEndOfFrame();

  std::size_t runningCount() const;
  // The routine being resumed right now (null outside routines).
  static RoutineEntry* Running();

 private:
  void Resume(const std::shared_ptr<RoutineEntry>& e);
  bool Ready(const RoutineEntry& e, RoutineWait phase) const;
  void Sweep();

  World& world_;
  std::vector<std::shared_ptr<RoutineEntry>> entries_;
};

}  // namespace engine
