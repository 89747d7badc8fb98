#pragma once
// What every GUI layer of a scene is: a canvas of its own drawn at the layer's order, its
// rect, and the group that shows and hides it. The three come from the template ("rc",
// "cg", "canvas"); whichever is not authored is taken from the layer's own node.
#include "engine/core/Component.h"

struct OrdersLayers;
namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class GuiLayer : public engine::Component {
 public:
  engine::RectTransform* rc = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Canvas* canvas = nullptr;

  // Takes the node's own rect, group and canvas where none was authored (a missing group
  // is added, so showing and hiding always work).
  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  // The authored canvas, else the node's (added when it has none), drawn with the
  // configured order of this layer.
  void InitLayer(int OrdersLayers::*order);
};
