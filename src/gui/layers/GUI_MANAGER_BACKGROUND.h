#pragma once
// The backdrop layer of the game scene: a full-screen picture drawn behind the
// full-screen windows (shop, achievements), shown and hidden as a whole.
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class GUI_MANAGER_BACKGROUND : public engine::Component {
 public:
  engine::RectTransform* rc = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Canvas* canvas = nullptr;

  // Finds the layer's canvas and gives it the background drawing order.
  void Init();
  void Show();
  void Hide();

  void Awake() override;
  void ReadFields(engine::FieldReader& f) override;
};
