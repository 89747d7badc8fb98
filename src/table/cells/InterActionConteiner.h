#pragma once
// Gathers the effect points of the objects under a set of nodes (the first
// InterActionObject of each child) into one event. A plain object, not a component.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}
class InterActionObject;

class InterActionConteiner {
 public:
  explicit InterActionConteiner(const std::vector<engine::Node*>& nodes);
  ~InterActionConteiner();
  InterActionConteiner(const InterActionConteiner&) = delete;
  InterActionConteiner& operator=(const InterActionConteiner&) = delete;

  std::vector<engine::Ref<InterActionObject>> interActionObject;
  engine::Event<engine::Vec2> eventEffectPoint;

 private:
  void ActionOnEffectInterActive(engine::Vec2 position);
};
