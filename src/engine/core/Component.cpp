/*
 * Applies enable changes to a component, and passes its routine and destroy requests to the World
 * of its node.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

World& Component::world() const { return node_->world(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake only the flag changes; Node::Attach and Node::PropagateActive read it when they
  // decide whether to call OnEnable.
  if (!node_ || !awoken_ || destroyed_) return;
  World::HookScope hooks(world());
  if (on && node_->activeInHierarchy() && !onEnableCalled_) {
    // Set before the hook runs, so a SetEnabled(false) made inside OnEnable sees the pair as open
    // and closes it with OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!on && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_ || IsDestroyPending() || !node_->activeInHierarchy()) return {};
  return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle.Reset();
}

void Component::StopAllRoutines() {
  if (node_) world().routines().StopOwnedBy(this);
}

void Component::Destroy() {
  if (!node_ || IsDestroyPending()) return;
  world().QueueDestroy(this);
}

}  // namespace engine
