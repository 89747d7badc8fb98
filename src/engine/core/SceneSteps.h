#pragma once
// A scene builder that works in steps, so a scene can be built over several frames while
// the current one keeps running. The builder is a coroutine returning SceneSteps; each
// `co_yield fraction;` ends one step (one frame) and reports how far the build has come
// (0..1):
//
//   SceneSteps BuildGame(World& w) {
//     Node::Create("Camera");
//     co_yield 0.3f;
//     Instantiate(Resources::Get().Load<Template>("styles/wood/levels/LEVEL_1"));
//     co_yield 0.9f;
//     ...
//   }
#include <coroutine>
#include <exception>

namespace engine {

class SceneSteps {
 public:
  struct promise_type {
    float progress = 0;
    std::exception_ptr error;
    SceneSteps get_return_object() { return SceneSteps(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float fraction) noexcept {
      progress = fraction;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  SceneSteps() = default;
  explicit SceneSteps(Handle h) : handle_(h) {}
  SceneSteps(SceneSteps&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  SceneSteps& operator=(SceneSteps&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  SceneSteps(const SceneSteps&) = delete;
  SceneSteps& operator=(const SceneSteps&) = delete;
  ~SceneSteps() { Reset(); }

  // Runs the next step; false once the builder has finished (or failed).
  bool Step() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  bool done() const { return !handle_ || handle_.done(); }
  // The fraction the last step reported.
  float progress() const { return handle_ ? handle_.promise().progress : 1.0f; }
  // What the builder threw, if it did.
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

}  // namespace engine
