#pragma once
// Named scenes built by code, loaded at once or in the background. A scene is registered
// with a builder that makes its nodes: a plain function, or a SceneSteps coroutine that
// builds a little each frame and reports how far it has come. A background load builds
// the new scene step by step while the current one keeps running; when the build is
// finished (and activation is allowed) the previous scenes are unloaded — every node
// destroyed, except those moved to the persistent scene with World::DontDestroyOnLoad —
// and the new scene becomes the active one.
//
// While a scene is being built its components are held back: they get Awake and OnEnable
// only when the scene becomes active, after the old scenes are gone (so nothing of the
// new scene runs, or subscribes anywhere, before the old scene has unsubscribed).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/core/SceneSteps.h"
#include "engine/core/WorldService.h"

namespace engine {

class Scene;
class World;

// One scene load in progress (or finished).
class SceneLoad {
 public:
  const std::string& sceneName() const { return name_; }
  // 0 at the request, the builder's fraction while it builds, 1 once the build is done.
  float progress() const { return progress_; }
  // The new scene is the active one.
  bool isDone() const { return done_; }
  // The scene is unknown, its builder threw, or a later load replaced this one.
  bool failed() const { return failed_; }

  // False holds a finished build back (progress 1, not done) until set true again.
  bool allowSceneActivation = true;
  // Raised once, when the new scene has become active.
  Event<SceneLoad&> eventCompleted;

 private:
  friend class SceneManager;
  std::string name_;
  Scene* scene_ = nullptr;  // the scene under construction
  // The builder's own copy: a coroutine lambda's captures must outlive its steps.
  std::function<SceneSteps(World&)> builder_;
  SceneSteps steps_;
  float progress_ = 0;
  bool built_ = false;
  bool done_ = false;
  bool failed_ = false;
  bool immediate_ = false;  // LoadScene asked during a frame: built at its end
};

class SceneManager : public WorldService {
 public:
  using Builder = std::function<SceneSteps(World&)>;

  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager() override;

  // Registers (or replaces) the builder of a scene: a function of World& returning
  // SceneSteps (built in steps) or returning nothing (built in one go).
  template <typename F>
  void RegisterScene(std::string name, F builder) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, World&>, SceneSteps>)
      builders_[std::move(name)] = Builder(std::move(builder));
    else builders_[std::move(name)] = Once(std::function<void(World&)>(std::move(builder)));
  }
  bool HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

  // Starts building the scene over the next frames. Asking again for the scene being
  // loaded gives the same operation; asking for another one drops the unfinished load.
  // An unknown name logs an error and gives a failed operation.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  // Builds the scene completely and activates it: at once outside a frame, at the end of
  // the current frame when asked during one (the caller may belong to the old scene).
  // A background load of the same scene is finished this way. False, with an error
  // line, for an unknown name or a failed build.
  bool LoadScene(std::string_view name);

  // The scene last activated (before any load: the world's active scene, if any).
  std::string currentSceneName() const;
  bool isLoading() const { return static_cast<bool>(pending_); }

  // Raised with the scene's name each time a scene has become active.
  Event<const std::string&> eventSceneLoaded;

  void OnUpdate(World&) override;
  void OnEndOfFrame(World&) override;
  void OnShutdown(World&) override;

 private:
  static Builder Once(std::function<void(World&)> fn);
  std::shared_ptr<SceneLoad> Begin(std::string_view name);
  bool Step(SceneLoad& op);
  void BuildAll(SceneLoad& op);
  void Activate(const std::shared_ptr<SceneLoad>& op);
  void Drop(SceneLoad& op);

  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::shared_ptr<SceneLoad> pending_;
  std::string current_;
};

}  // namespace engine
