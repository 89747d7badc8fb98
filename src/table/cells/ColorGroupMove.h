#pragma once
// Watches a set of cells and reports its own effect point once all of them have
// reported theirs (a mover watching this group then stops).
#include <vector>

#include "engine/core/Object.h"

#include "table/InterActionObject.h"

class ColorCell;

class ColorGroupMove : public InterActionObject {
 public:
  std::vector<engine::Ref<ColorCell>> colorCellsList;
  int countItems = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CalculateAction(engine::Vec2 position);
  bool subscribed_ = false;
};
