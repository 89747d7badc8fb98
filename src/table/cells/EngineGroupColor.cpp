/*
 * Forwards each burst of its cells, then looks through the set for cells that are not yet taken.
 */
#include "table/cells/EngineGroupColor.h"

#include "engine/io/FieldReader.h"
#include "table/cells/ColorCell.h"

void EngineGroupColor::ReadFields(engine::FieldReader& f) {
  for (ColorCell* c : f.ComponentRefList<ColorCell>("listColorCells")) listColorCells.emplace_back(c);
}

void EngineGroupColor::Start() {
  if (subscribed_) return;
  subscribed_ = true;
  for (const auto& ref : listColorCells)
    if (ColorCell* cell = ref.Get()) cell->eventColorBurst.Subscribe(this, &EngineGroupColor::Item_eventEffectPoint);
}

void EngineGroupColor::OnDestroy() {
  for (const auto& ref : listColorCells)
    if (ColorCell* cell = ref.Get()) cell->eventColorBurst.UnsubscribeOwner(this);
}

void EngineGroupColor::Item_eventEffectPoint(ColorCell* cell) {
  eventColorBurst.Invoke(cell);
  // Counted afresh on each burst, passing over empty references. With two of three cells taken
  // left is 1; the third sets isTake before its event, so left is then 0.
  int left = 0;
  for (const auto& ref : listColorCells)
    if (ColorCell* c = ref.Get())
      if (!c->isTake) ++left;
  if (left == 0) eventCompleteEngineGroupColor.Invoke();
}
