/*
 * Turns a registered builder into a live scene in stages: Begin creates an empty scene and the
 * builder's coroutine, Step runs it piece by piece inside a BuildScope, and Activate unloads the
 * other scenes and wakes the new one. The unfinished load sits in pending_; OnUpdate advances it
 * one step per frame and OnEndOfFrame activates it, whereas LoadScene outside a frame goes through
 * all stages within the call. A build that throws or is replaced goes through Drop, which marks
 * the operation failed for whoever still holds it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The coroutine frame keeps its own copy of the shared_ptr, so fn outlives the call that made it.
// SceneSteps starts suspended, hence fn runs in the first Step and not when the builder is called.
SceneSteps RunOnce(std::shared_ptr<std::function<void(World&)>> fn, World* world) {
  (*fn)(*world);
  co_return;
}

bool IsLoaded(World& world, const Scene* s) {
  for (const auto& p : world.scenes())
    if (p.get() == s) return true;
  return false;
}

// While a builder runs: new roots go to the scene being built, and Awake waits.
class BuildScope {
 public:
  BuildScope(World& world, Scene& target) : world_(world), previous_(world.activeScene()) {
    world_.SetActiveScene(target);
    world_.BeginDeferAwake();
  }
  ~BuildScope() {
    // A null root only lowers the defer count; the nodes built so far stay asleep until Activate.
    world_.EndDeferAwake(nullptr);
    if (previous_ && IsLoaded(world_, previous_)) world_.SetActiveScene(*previous_);
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& world_;
  Scene* previous_;
};

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

SceneManager::~SceneManager() = default;

SceneManager::Builder SceneManager::Once(std::function<void(World&)> fn) {
  auto shared = std::make_shared<std::function<void(World&)>>(std::move(fn));
  return [shared](World& w) { return RunOnce(shared, &w); };
}

std::shared_ptr<SceneLoad> SceneManager::Begin(std::string_view name) {
  auto op = std::make_shared<SceneLoad>();
  op->name_ = std::string(name);
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    LogError("unknown scene: " + op->name_);
    op->failed_ = true;
    return op;
  }
  if (pending_) {
    Drop(*pending_);
    pending_.reset();
  }
  Scene* previous = world_.activeScene();
  Scene& scene = world_.CreateScene(op->name_);
  // CreateScene made the new scene active. Switching back keeps roots created by the running game
  // out of the scene under construction.
  if (previous) world_.SetActiveScene(*previous);
  op->scene_ = &scene;
  op->builder_ = it->second;
  try {
    BuildScope scope(world_, scene);
    op->steps_ = op->builder_(world_);
  } catch (const std::exception& e) {
    LogError("scene '" + op->name_ + "': building failed: " + e.what());
    Drop(*op);
    return op;
  }
  pending_ = op;
  return op;
}

bool SceneManager::Step(SceneLoad& op) {
  bool more = false;
  {
    BuildScope scope(world_, *op.scene_);
    more = op.steps_.Step();
  }
  // Checked after the BuildScope has closed, so Drop unloads with the former scene active again,
  // and before any Reset, because the exception lives in the coroutine's promise.
  if (std::exception_ptr e = op.steps_.error()) {
    LogError("scene '" + op.name_ + "': building failed: " + Describe(e));
    Drop(op);
    return false;
  }
  // Progress never runs backwards or out of range: yields of 0.3, 0.2 and 1.5 read as 0.3, 0.3 and
  // 1.
  op.progress_ = std::clamp(std::max(op.progress_, op.steps_.progress()), 0.0f, 1.0f);
  if (!more) {
    op.built_ = true;
    op.progress_ = 1;
    op.steps_.Reset();
    op.builder_ = nullptr;
  }
  return more;
}

void SceneManager::BuildAll(SceneLoad& op) {
  while (!op.failed_ && !op.built_) Step(op);
}

void SceneManager::Drop(SceneLoad& op) {
  // The coroutine goes before the builder, since its frame may still use the captures of the
  // builder's lambda.
  op.steps_.Reset();
  op.builder_ = nullptr;
  if (op.scene_ && IsLoaded(world_, op.scene_)) world_.UnloadScene(*op.scene_);
  op.scene_ = nullptr;
  op.failed_ = true;
}

void SceneManager::Activate(const std::shared_ptr<SceneLoad>& op) {
  // Cleared first, because a hook run below may request another load and Begin would then drop
  // this one. The argument must not be pending_ itself, which this reset would empty; callers pass
  // a copy.
  if (pending_ == op) pending_.reset();
  Scene* next = op->scene_;
  if (!next || !IsLoaded(world_, next)) {
    LogError("scene '" + op->name_ + "' went away before it could be activated");
    op->failed_ = true;
    return;
  }
  // Collected up front because UnloadScene erases from the list being walked.
  std::vector<Scene*> old;
  for (const auto& s : world_.scenes())
    if (s.get() != next) old.push_back(s.get());
  for (Scene* s : old) world_.UnloadScene(*s);
  world_.SetActiveScene(*next);
  current_ = op->name_;
  op->done_ = true;
  op->progress_ = 1;

  // Wake the new scene now that the old one is gone.
  std::vector<Ref<Node>> roots;
  roots.reserve(next->roots().size());
  for (const auto& r : next->roots()) roots.emplace_back(r.get());
  for (const Ref<Node>& r : roots)
    if (Node* n = r.Get()) {
      world_.BeginDeferAwake();
      world_.EndDeferAwake(n);
    }

  const std::string name = op->name_;
  eventSceneLoaded.Invoke(name);
  op->eventCompleted.Invoke(*op);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (pending_ && pending_->name_ == name && !pending_->failed_) return pending_;
  return Begin(name);
}

bool SceneManager::LoadScene(std::string_view name) {
  std::shared_ptr<SceneLoad> op = pending_ && pending_->name_ == name && !pending_->failed_ ? pending_ : Begin(name);
  if (op->failed_) return false;
  if (world_.isInFrame()) {
    // During a frame, true means only that the request was taken; building, and any failure, comes
    // in OnEndOfFrame.
    op->immediate_ = true;
    return true;
  }
  BuildAll(*op);
  if (op->failed_) {
    if (pending_ == op) pending_.reset();
    return false;
  }
  Activate(op);
  return op->done_;
}

std::string SceneManager::currentSceneName() const {
  if (!current_.empty()) return current_;
  Scene* active = world_.activeScene();
  // With no earlier scene, the half-built one stays active between steps; it is reported as no
  // scene.
  if (!active || (pending_ && pending_->scene_ == active)) return {};
  return active->name();
}

void SceneManager::OnUpdate(World&) {
  if (!pending_ || pending_->built_ || pending_->immediate_) return;
  std::shared_ptr<SceneLoad> op = pending_;
  Step(*op);
  if (op->failed_ && pending_ == op) pending_.reset();
}

void SceneManager::OnEndOfFrame(World&) {
  if (!pending_) return;
  std::shared_ptr<SceneLoad> op = pending_;
  if (op->immediate_) BuildAll(*op);
  if (op->failed_) {
    if (pending_ == op) pending_.reset();
    return;
  }
  if (op->built_ && (op->allowSceneActivation || op->immediate_)) Activate(op);
}

void SceneManager::OnShutdown(World&) {
  if (!pending_) return;
  pending_->steps_.Reset();
  // Only forgotten, not unloaded: the world's destructor calls this before it unloads its scenes
  // itself.
  pending_->scene_ = nullptr;
  pending_->failed_ = true;
  pending_.reset();
}

}  // namespace engine
