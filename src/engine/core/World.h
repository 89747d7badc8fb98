#pragma once
// The world: loaded scenes and the persistent scene, the registry of live components,
// per-world services, and the frame loop that drives them all:
//   starts → physics steps (FixedUpdate, services' step) as real time requires →
//   Update → routines → services' update → LateUpdate → render → end of frame →
//   deferred destroys.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

namespace engine {

class RoutineScheduler;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that Node::Create and the game's accessors use (the newest alive).
  static World& Current();
  static World* CurrentOrNull();

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // Scenes.
  Scene& CreateScene(std::string name);
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene& s) { active_ = &s; }
  Scene& persistentScene() { return *persistent_; }
  Scene* FindScene(std::string_view name) const;
  // Destroys every node of the scene now and forgets it.
  void UnloadScene(Scene& s);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Moves a root node into the persistent scene so scene loads keep it.
  void DontDestroyOnLoad(Node* node);

  // First live component of type T in the loaded scenes, persistent scene last.
  template <typename T>
  T* FindFirst(bool includeInactive = false) const {
    for (Scene* s : SearchOrder())
      for (const auto& r : s->roots())
        if (!r->IsDestroyPending())
          if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : SearchOrder())
      for (const auto& r : s->roots())
        for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // Creates a node with one component of type T (under parent, or a scene root).
  template <typename T, typename... Args>
  T* CreateWith(std::string name, Node* parent = nullptr, Args&&... args) {
    Node* n = Node::Create(std::move(name), parent);
    return n->AddComponent<T>(std::forward<Args>(args)...);
  }

  // Services: one instance of each type per world, made on first use.
  template <typename T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddService(typeid(T), std::move(owned));
    return ref;
  }
  template <typename T>
  T* FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  RoutineScheduler& routines() { return *routines_; }

  // One frame of realDelta seconds of wall-clock time.
  void Tick(double realDelta);
  // Runs fn at the end of the current frame (or the next one when called during it).
  void AtEndOfFrame(std::function<void()> fn);
  bool isInFrame() const { return inFrame_; }

  // Template instantiation holds Awake back until every field is set.
  void BeginDeferAwake() { ++deferAwake_; }
  void EndDeferAwake(Node* root);
  bool isAwakeDeferred() const { return deferAwake_ > 0; }

  // Frees every node marked for destruction (normally at the end of each frame).
  void FlushDestroys();

  // Held while the world calls life-cycle hooks outside a frame: a destroy asked for
  // inside them (a duplicate singleton removing itself in Awake) waits until the
  // outermost hook has returned, so no caller is left holding a freed node.
  class HookScope {
   public:
    explicit HookScope(World& w) : w_(w) { ++w_.hookDepth_; }
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    World& w_;
  };
  std::size_t liveComponentCount() const { return liveComponents_; }

  // Raised when a node's physics layer or parent changes (physics follows them).
  Event<Node*> eventLayerChanged;
  Event<Node*> eventReparented;

 private:
  friend class Node;
  friend class Component;

  void NotifyLayerChanged(Node* n) { eventLayerChanged.Invoke(n); }
  void NotifyReparented(Node* n) { eventReparented.Invoke(n); }
  void DestroyNow(Node* n);
  void DestroyComponentNow(Component* c);
  void AddService(std::type_index type, std::unique_ptr<WorldService> s);
  std::vector<Scene*> SearchOrder() const;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueDestroy(Object* o);
  void RunStarts();
  // The components that may override a per-frame hook, in creation order (holes are null).
  struct HookPass {
    std::vector<Component*> list;
    std::size_t holes = 0;
  };
  enum PassId { kFixedUpdatePass = 0, kUpdatePass = 1, kLateUpdatePass = 2 };
  template <typename Fn>
  void ForEachComponent(PassId pass, Fn fn);
  void CompactRegistry();
  void ForEachService(void (WorldService::*hook)(World&));

  Time time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  HookPass passes_[3];
  std::size_t liveComponents_ = 0;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::function<void()>> endOfFrame_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
  std::unique_ptr<RoutineScheduler> routines_;
  int deferAwake_ = 0;
  int hookDepth_ = 0;
  bool inFrame_ = false;
  bool shuttingDown_ = false;
  World* previous_ = nullptr;
};

}  // namespace engine
