/*
 * Counts down from the size of its cell list, one step for each effect point heard, and reports
 * its own at zero.
 */
#include "table/cells/ColorGroupMove.h"

#include "engine/io/FieldReader.h"
#include "table/cells/ColorCell.h"

void ColorGroupMove::ReadFields(engine::FieldReader& f) {
  for (ColorCell* c : f.ComponentRefList<ColorCell>("colorCellsList")) colorCellsList.emplace_back(c);
}

void ColorGroupMove::Start() {
  if (subscribed_) return;
  // A second subscription would make one cell count twice, so a repeated Start does nothing.
  subscribed_ = true;
  countItems = static_cast<int>(colorCellsList.size());
  for (const auto& ref : colorCellsList)
    if (ColorCell* cell = ref.Get()) cell->eventEffectPoint.Subscribe(this, &ColorGroupMove::CalculateAction);
}

void ColorGroupMove::OnDestroy() {
  for (const auto& ref : colorCellsList)
    if (ColorCell* cell = ref.Get()) cell->eventEffectPoint.UnsubscribeOwner(this);
}

void ColorGroupMove::CalculateAction(engine::Vec2) {
  countItems -= 1;
  if (countItems <= 0) ActionEffectPoint();
}
