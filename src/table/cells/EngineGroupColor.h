#pragma once
// A set of cells moved together by one mover: passes on each cell's burst and tells
// when every cell of the set is painted.
#include <vector>

#include "engine/core/Object.h"

#include "engine/core/Event.h"
#include "table/InterActionObject.h"

class ColorCell;
class ClippingGroup;

class EngineGroupColor : public InterActionObject {
 public:
  std::vector<engine::Ref<ColorCell>> listColorCells;
  std::vector<ClippingGroup*> listClippingGroup;
  engine::Event<ColorCell*> eventColorBurst;
  engine::Event<> eventCompleteEngineGroupColor;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Item_eventEffectPoint(ColorCell* cell);
  bool subscribed_ = false;
};
