#pragma once
// The pair of slopes every table gets from its style. The steam table "18" has none: its
// slopes are switched off as soon as they are loaded.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Sloper;

class SloppersZone : public engine::Component {
 public:
  engine::Ref<Sloper> leftSlopper;
  engine::Ref<Sloper> rightSlopper;

  // Called by the loader once the slopes are placed under parent; returns the pair.
  SloppersZone* Init(engine::Node* parent);
  // The style and level whose table has no slopes.
  static bool HasNoSlopes(const std::string& style, const std::string& level);

  void ReadFields(engine::FieldReader& f) override;
};
