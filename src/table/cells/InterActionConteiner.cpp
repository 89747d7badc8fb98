/*
 * Subscribes to the objects found one level below the given nodes and repeats each position they
 * report through its own event. The destructor unsubscribes from the objects still alive, since
 * they may outlive this one.
 */
#include "table/cells/InterActionConteiner.h"

#include "engine/core/Node.h"
#include "table/InterActionObject.h"

InterActionConteiner::InterActionConteiner(const std::vector<engine::Node*>& nodes) {
  for (engine::Node* n : nodes) {
    if (!n) continue;
    for (const auto& child : n->children()) {
      auto* object = child->GetComponent<InterActionObject>();
      if (!object) continue;
      interActionObject.emplace_back(object);
      object->eventEffectPoint.Subscribe(this, &InterActionConteiner::ActionOnEffectInterActive);
    }
  }
}

InterActionConteiner::~InterActionConteiner() {
  for (const auto& ref : interActionObject)
    if (InterActionObject* o = ref.Get()) o->eventEffectPoint.UnsubscribeOwner(this);
}

void InterActionConteiner::ActionOnEffectInterActive(engine::Vec2 position) { eventEffectPoint.Invoke(position); }
