#pragma once
// Scrolls a column of buttons (the level grid) up and down when it is taller than its
// place: the mouse wheel and a drag (started anywhere on the column, buttons included)
// move it, never past its first or last row. Buttons whose middle lies outside the
// place are not drawn and take no touches, so scrolled rows never cover what is above
// or below the column.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class VerticalScroll : public engine::Component, public engine::PointerHandler {
 public:
  float wheelStep = 120;  // layout units per wheel notch

  // How far the column is moved up from its place, 0 … MaxScroll().
  float scroll() const { return scroll_; }
  // How much taller the column's rows are than its place (0 when they fit).
  float MaxScroll() const;
  void ScrollBy(float units);

  unsigned pointerEvents() const override;
  void OnDrag(engine::PointerEvent& e) override;

  void Update() override;
  void LateUpdate() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  engine::RectTransform* Rect() const;
  bool TakesInput() const;
  void Apply();
  float scroll_ = 0;
  float baseY_ = 0;
  bool baseTaken_ = false;
  std::vector<engine::Ref<engine::Node>> hidden_;
};
