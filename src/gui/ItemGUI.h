#pragma once
// Base of every GUI item, window and widget: something shown and hidden as a whole
// through the UI group of its node. A hidden item is invisible and ignores touches but
// keeps its place in the layout.
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

class ItemGUI : public engine::Component {
 public:
  engine::CanvasGroup* cg = nullptr;
  bool isVisible = false;

  // Takes the node's UI group, adding one when it has none.
  virtual void Init();
  virtual void IsVisible(bool value);
  virtual bool IsVisible() const { return isVisible; }
  virtual void Reset() {}
};
