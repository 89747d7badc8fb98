#pragma once
// Marks a paint blot: the width of its sprite in its own units (used to size it to its
// cell) and, for a clipped blot, the mask that must lie under the ball for the blot's
// paint to count.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ClippingGroup;

class Bolt : public engine::Component {
 public:
  engine::Ref<ClippingGroup> clippingGroup;
  float width = 1.0f;

  void ReadFields(engine::FieldReader& f) override;
};
