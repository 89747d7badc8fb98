/*
 * Runs the frame and carries scenes, nodes and components through their lives. Tick fixes the
 * order: pending Starts, fixed steps, Update, routines, services and LateUpdate, end-of-frame
 * work, then queued destroys. Register enters a component in three pass lists; leaving one only
 * nulls its slot, and CompactRegistry closes the gaps after the passes, so indexes hold while a
 * pass runs. QueueDestroy records what should go and FlushDestroys removes it, at the end of the
 * frame or, outside one, once no hook is running. UnloadScene destroys its nodes right away.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
  routines_ = std::make_unique<RoutineScheduler>(*this);
  // Worlds can nest: the destructor makes the previous one current again, provided this one is
  // still current.
  previous_ = g_current;
  g_current = this;
}

World::~World() {
  shuttingDown_ = true;
  for (WorldService* s : serviceOrder_) s->OnShutdown(*this);
  routines_->StopAll();
  // Give every live component its OnDisable/OnDestroy, scene by scene.
  while (!scenes_.empty()) UnloadScene(*scenes_.back());
  while (!persistent_->roots_.empty()) DestroyNow(persistent_->roots_.back().get());
  // Stopped a second time because the OnDisable and OnDestroy hooks above may have started new
  // routines.
  routines_->StopAll();
  serviceOrder_.clear();
  services_.clear();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    // The constructor stores the new world in g_current, which is what the return below relies on.
    static World* fallback = new World();  // a world for code that runs before any scene
    (void)fallback;
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
  active_ = scenes_.back().get();
  return *active_;
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void World::UnloadScene(Scene& s) {
  while (!s.roots_.empty()) DestroyNow(s.roots_.back().get());
  // Looked up only after the nodes are gone, since their hooks may have changed scenes_. A scene
  // that is not in the list, such as the persistent one, is emptied but kept.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &s; });
  if (it == scenes_.end()) return;
  if (active_ == &s) active_ = nullptr;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (!active_ && !scenes_.empty()) active_ = scenes_.back().get();
}

void World::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  while (node->parent()) node = node->parent();
  Scene* from = node->scene_;
  if (!from || from == persistent_.get()) return;
  for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
    if (it->get() == node) {
      std::unique_ptr<Node> owned = std::move(*it);
      from->roots_.erase(it);
      owned->scene_ = persistent_.get();
      persistent_->roots_.push_back(std::move(owned));
      return;
    }
}

std::vector<Scene*> World::SearchOrder() const {
  std::vector<Scene*> order;
  for (const auto& s : scenes_) order.push_back(s.get());
  order.push_back(persistent_.get());
  return order;
}

void World::AddService(std::type_index type, std::unique_ptr<WorldService> s) {
  WorldService* raw = s.get();
  services_.emplace(type, std::move(s));
  serviceOrder_.push_back(raw);
  // Stable, so services with equal order() run in the order they were added.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](WorldService* a, WorldService* b) { return a->order() < b->order(); });
}

void World::ForEachService(void (WorldService::*hook)(World&)) {
  // Copied because a hook may add a service, which would reallocate and re-sort the list during
  // the walk.
  const std::vector<WorldService*> snapshot = serviceOrder_;
  for (WorldService* s : snapshot) (s->*hook)(*this);
}

namespace {
constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
}  // namespace

void World::Register(Component* c) {
  for (int p = 0; p < 3; ++p) {
    c->passIndex_[p] = passes_[p].list.size();
    passes_[p].list.push_back(c);
  }
  c->registered_ = true;
  ++liveComponents_;
  pendingStarts_.push_back(Ref<Component>(c));
}

void World::Unregister(Component* c) {
  for (int p = 0; p < 3; ++p) {
    HookPass& pass = passes_[p];
    const std::size_t at = c->passIndex_[p];
    // Fails for kNoPlace, the largest size_t, so a component that has already left a pass is not
    // counted as a second hole.
    if (at < pass.list.size() && pass.list[at] == c) {
      pass.list[at] = nullptr;
      ++pass.holes;
    }
    c->passIndex_[p] = kNoPlace;
  }
  if (c->registered_) --liveComponents_;
  c->registered_ = false;
}

void World::CompactRegistry() {
  for (int p = 0; p < 3; ++p) {
    HookPass& pass = passes_[p];
    // Packs once a quarter of the slots are holes: of 100 entries, 24 holes are left alone and 25
    // trigger it. Packing keeps the components in order.
    if (pass.holes == 0 || pass.holes * 4 < pass.list.size()) continue;
    std::size_t w = 0;
    for (Component* c : pass.list) {
      if (!c) continue;
      c->passIndex_[p] = w;
      pass.list[w++] = c;
    }
    pass.list.resize(w);
    pass.holes = 0;
  }
}

template <typename Fn>
void World::ForEachComponent(PassId id, Fn fn) {
  HookPass& pass = passes_[id];
  const unsigned char hook = static_cast<unsigned char>(1u << id);
  // Components added during the pass wait for the next one.
  const std::size_t n = pass.list.size();
  // Walks by index, not iterator, because fn may register components and make the list reallocate.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pass.list[i];
    if (!c) continue;
    if (!(c->frameHooks_ & hook)) {  // the base hook ran: nothing to call here ever
      pass.list[i] = nullptr;
      ++pass.holes;
      c->passIndex_[id] = kNoPlace;
      continue;
    }
    if (c->started_ && !c->destroyed_ && c->enabled_ && c->node_->activeInHierarchy()) fn(c);
  }
}

// Each round takes the whole list, so components added by a Start land in an empty one and get
// their turn in the next round. Those not yet awake, enabled or active are kept for a later call,
// as is whatever remains after eight rounds.
void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<Ref<Component>> keep;
  // Start may add components; loop until no new ones are ready.
  for (int guard = 0; guard < 8 && !pendingStarts_.empty(); ++guard) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c || c->destroyed_ || c->started_) continue;
      if (!c->awoken_ || !c->enabled_ || !c->node_->activeInHierarchy()) {
        keep.push_back(ref);
        continue;
      }
      c->started_ = true;
      c->Start();
    }
  }
  for (auto& r : pendingStarts_) keep.push_back(r);
  pendingStarts_.swap(keep);
}

void World::Tick(double realDelta) {
  inFrame_ = true;
  if (realDelta < 0) realDelta = 0;
  // The cap applies to the deltas but not to unscaledTime: a one-second frame with the defaults
  // gives a delta of 1/3 and moves unscaledTime on by 1.
  const double clamped = std::min(realDelta, time_.maxDelta);
  time_.unscaledDelta = clamped;
  time_.unscaledTime += realDelta;
  time_.delta = clamped * time_.timeScale;
  time_.time += time_.delta;

  RunStarts();

  time_.accumulator += time_.delta;
  const double frameDelta = time_.delta;
  int steps = 0;
  // With the defaults, (1/3) / 0.02 is cut to 16, so at most 17 steps run per frame. The 1e-9
  // below keeps rounding in the accumulator from putting off a step that is due.
  const int maxSteps = static_cast<int>(time_.maxDelta / time_.fixedStep) + 1;
  while (time_.accumulator >= time_.fixedStep - 1e-9 && steps < maxSteps) {
    time_.accumulator -= time_.fixedStep;
    ++steps;
    time_.inFixedStep = true;
    time_.delta = time_.fixedStep;
    time_.fixedTime += time_.fixedStep;
    ForEachComponent(kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    ForEachService(&WorldService::OnFixedStep);
    routines_->ResumeAfterFixedStep();
    time_.inFixedStep = false;
    // Components created in this step get their Start before the next step or Update.
    RunStarts();
  }
  // At timeScale 2 a capped frame adds about 0.667; 17 steps use 0.34, and the remaining 0.327 is
  // discarded here. A remainder below one step carries over to the next frame.
  if (time_.accumulator > time_.fixedStep) time_.accumulator = 0;  // dropped catch-up
  time_.delta = frameDelta;

  ForEachComponent(kUpdatePass, [](Component* c) { c->Update(); });
  routines_->ResumeAfterUpdate();
  ForEachService(&WorldService::OnUpdate);
  ForEachComponent(kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
  ForEachService(&WorldService::OnLateUpdate);
  ForEachService(&WorldService::OnRender);

  routines_->ResumeAtEndOfFrame();
  std::vector<std::function<void()>> callbacks;
  // Swapped out first, so a callback that calls AtEndOfFrame queues work for the next frame and
  // does not disturb this loop.
  callbacks.swap(endOfFrame_);
  for (auto& fn : callbacks) fn();
  ForEachService(&WorldService::OnEndOfFrame);

  // Destroys come before compaction so that the holes they leave count at once. inFrame_ is still
  // true, so a destroy requested by an OnDestroy joins the queue and does not start a nested
  // flush.
  FlushDestroys();
  CompactRegistry();
  ++time_.frameCount;
  inFrame_ = false;
}

void World::AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

World::HookScope::~HookScope() {
  if (--w_.hookDepth_ == 0 && !w_.inFrame_) w_.FlushDestroys();
}

void World::EndDeferAwake(Node* root) {
  // Holds back destroys requested by the hooks below, because the list of components is made of
  // raw pointers.
  HookScope hooks(*this);
  if (deferAwake_ > 0) --deferAwake_;
  if (deferAwake_ > 0 || !root || !root->activeInHierarchy()) return;
  // Awake every component of the new tree, then enable them, like a fresh activation.
  std::vector<Component*> all;
  for (Component* c : root->GetComponentsInChildren<Component>(false)) all.push_back(c);
  for (Component* c : all)
    if (!c->awoken_ && !c->destroyed_) {
      c->awoken_ = true;
      c->Awake();
    }
  // A separate pass, so OnEnable can count on the components of the tree having had their Awake.
  // The conditions are tested again per component because an earlier hook may have disabled or
  // deactivated it.
  for (Component* c : all)
    if (c->awoken_ && c->enabled_ && !c->destroyed_ && !c->onEnableCalled_ && c->node_->activeInHierarchy()) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
}

void World::QueueDestroy(Object* o) {
  if (auto* n = dynamic_cast<Node*>(o)) {
    n->MarkDestroyPending();
    destroyNodes_.push_back(Ref<Node>(n));
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    c->MarkDestroyPending();
    destroyComponents_.push_back(Ref<Component>(c));
  }
  if (!inFrame_ && hookDepth_ == 0) FlushDestroys();  // nothing runs a frame: destroy at once
}

// OnDisable runs only after an OnEnable and OnDestroy only after an Awake, so components of a
// scene dropped before activation get neither. destroyed_ is set before OnDestroy, which makes a
// repeated call from inside it return at once.
void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  routines_->StopOwnedBy(c);
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
}

void World::DestroyNow(Node* n) {
  // Children before parents, each node's components in order.
  for (std::size_t i = n->children_.size(); i-- > 0;) DestroyNow(n->children_[i].get());
  for (auto& c : n->components_) DestroyComponentNow(c.get());
  if (n->parent_) {
    auto& list = n->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == n; });
    if (it != list.end()) {
      std::unique_ptr<Node> owned = std::move(*it);
      list.erase(it);
    }
  } else if (Scene* s = n->scene_) {
    auto it = std::find_if(s->roots_.begin(), s->roots_.end(), [&](const auto& p) { return p.get() == n; });
    if (it != s->roots_.end()) {
      std::unique_ptr<Node> owned = std::move(*it);
      s->roots_.erase(it);
    }
  }
}

void World::FlushDestroys() {
  // OnDestroy hooks may queue more, hence the rounds; anything left after 16 waits for the next
  // flush. Refs cover overlap: if a parent and its child are both queued and the parent goes
  // first, the child's Ref yields null and is skipped.
  for (int guard = 0; guard < 16 && (!destroyNodes_.empty() || !destroyComponents_.empty()); ++guard) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& r : comps)
      if (Component* c = r.Get()) {
        DestroyComponentNow(c);
        Node* n = c->node_;
        auto it =
            std::find_if(n->components_.begin(), n->components_.end(), [&](const auto& p) { return p.get() == c; });
        if (it != n->components_.end()) {
          std::unique_ptr<Component> owned = std::move(*it);
          n->components_.erase(it);
          owned->Expire();
        }
      }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& r : nodes)
      if (Node* n = r.Get()) DestroyNow(n);
  }
}

// Defined here because Scene.h only declares Node, and destroying the unique_ptrs in roots_ needs
// the full type.
Scene::~Scene() = default;

}  // namespace engine
