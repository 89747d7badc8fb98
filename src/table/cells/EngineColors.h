#pragma once
// Moves a cell, a group of cells or another node in an endless loop: back and forth
// between two corners at a set speed, along a path of points, and/or by turning a node
// to an angle and back. The loop stops, leaving the node where it is, once the moved
// cell, the watched object or the moved group is painted.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/InterActionObject.h"

namespace engine {
class Node;
}
class ColorCell;
class EngineGroupColor;

class EngineColors : public engine::Component {
 public:
  float HalfSize = 0.0f;
  engine::Ref<engine::Node> leftCorner;
  engine::Ref<engine::Node> rightCorner;
  engine::Ref<engine::Node> nodeRotate;
  engine::Ref<ColorCell> colorCell;
  engine::Ref<::InterActionObject> InterActionObject;
  engine::Ref<engine::Node> moveTransform;
  engine::Ref<engine::Node> transformMove;
  std::vector<engine::Ref<engine::Node>> transformsNodeList;
  float VALUE_ANGLE_ROTATE = 0.0f;
  float VALUE_TIME_ROTATE = 2.0f;
  engine::Ref<EngineGroupColor> engineGroupColor;
  engine::SequencePtr seq;
  float speed = 0.2f;

  // Builds and plays the endless loop.
  void StartAnimation();
  // Stops and discards the loop.
  void EndAnimation();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ColorCell_eventEffectPoint(engine::Vec2 position);
  void EngineGroupColor_eventColorBurst(ColorCell* cell);
  void ActionOnEventCompleteEngineGroupColor();
  void AppendCornerLegs(engine::Sequence& s, int a);
  void AttachBolts();
};
