#pragma once
// Base of the process-wide scene objects (Core, the save store, the achievements
// manager, the resource loader). Q finds the registered instance, or searches the
// loaded scenes for one, or creates a node named after the type with a T on it; the
// found or made object runs its start step at once, so callers always get an object
// that has started. The default start step keeps the first instance (registered, kept
// across scene loads) and removes later duplicates. Subclasses with their own rule
// override StartStep; subclasses that need more work on start override OnSingletonStart.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace singleton_detail {
// Readable name of a type ("Core", "SaveManager").
std::string TypeName(const char* mangled);
}  // namespace singleton_detail

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Q() {
    if (T* t = Live(instance.Get())) return t;
    instance.Reset();
    engine::World& w = engine::World::Current();
    // A found object may remove itself as a duplicate while starting (and outside a
    // frame that frees it at once); look again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
      T* found = w.FindFirst<T>();
      if (!found) found = w.CreateWith<T>(singleton_detail::TypeName(typeid(T).name()));
      instance = found;
      engine::Ref<T> ref(found);
      static_cast<Singleton<T>*>(found)->RunStartStep();
      if (T* t = Live(ref.Get())) {
        instance = t;
        return t;
      }
      instance.Reset();
    }
    return nullptr;
  }

  // The registered instance without searching or creating (may be null).
  static T* Registered() { return Live(instance.Get()); }

  void Start() override { RunStartStep(); }

 protected:
  // Runs the start step once, whether the engine or Q asks first.
  void RunStartStep() {
    if (startStepDone_) return;
    startStepDone_ = true;
    StartStep();
  }
  // Default rule: a duplicate removes its node; the first registers and persists.
  virtual void StartStep() {
    T* self = static_cast<T*>(this);
    T* registered = instance.Get();
    if (registered && registered != self && Live(registered)) {
      node()->Destroy();  // may free this object at once
      return;
    }
    instance = self;
    world().DontDestroyOnLoad(node());
    OnSingletonStart();
  }
  virtual void OnSingletonStart() {}

  // The rule of the stores that mark their first instance with a flag: the first to
  // start (while it lives) is kept across scene loads and recorded in `first`, and true
  // is returned; a later one removes its node and false is returned.
  bool KeepFirstInstance(bool& isDeleteObject, T*& first) {
    T* self = static_cast<T*>(this);
    if (isDeleteObject && first && first != self) {
      node()->Destroy();  // may free this object at once
      return false;
    }
    isDeleteObject = true;
    first = self;
    world().DontDestroyOnLoad(node());
    return true;
  }

  static inline engine::Ref<T> instance;

  static T* Live(T* t) {
    if (!t || t->IsDestroyPending() || !t->node() || t->node()->IsDestroyPending()) return nullptr;
    return t;
  }

 private:
  bool startStepDone_ = false;
};
