#pragma once
// Sits on a cell's trigger collider so the ball can tell which cell it touched.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ColorCell;

class ColliderDetectionColorCell : public engine::Component {
 public:
  engine::Ref<ColorCell> colorCell;

  void Init(ColorCell* cell);
};
