#pragma once
// Base of the table objects that report that something happened at their place: its one
// event carries the object's world position (the effect point). Cells, cell groups and the
// obstacles of the table derive from it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class InterActionObject : public engine::Component {
 public:
  // Raised with the node's world position (x, y) each time the object acts.
  engine::Event<engine::Vec2> eventEffectPoint;

  // Raises eventEffectPoint with the node's world position.
  virtual void ActionEffectPoint();
};
