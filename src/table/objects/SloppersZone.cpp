/*
 * Holds the two slopes and, for one style and level, turns both off during Init.
 */
#include "table/objects/SloppersZone.h"

#include <string>

#include "core/Core.h"
#include "engine/io/FieldReader.h"
#include "table/objects/Sloper.h"

void SloppersZone::ReadFields(engine::FieldReader& f) {
  leftSlopper = f.ComponentRef<Sloper>("leftSlopper");
  rightSlopper = f.ComponentRef<Sloper>("rightSlopper");
}

bool SloppersZone::HasNoSlopes(const std::string& style, const std::string& level) {
  // The level is compared as text, so "18" matches but "018" does not.
  return style == "steam" && level == "18";
}

SloppersZone* SloppersZone::Init(engine::Node* /*parent*/) {
  Core* core = Core::Q();
  // Without a core or model the table is unknown and the slopes stay on.
  if (core && core->Model && HasNoSlopes(core->Model->current_style(), core->Model->current_level())) {
    if (Sloper* s = leftSlopper.Get()) s->Off();
    if (Sloper* s = rightSlopper.Get()) s->Off();
  }
  return this;
}
