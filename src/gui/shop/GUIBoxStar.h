#pragma once
// A row of stars (authored items) shown in a window.
#include <vector>

#include "engine/core/Component.h"

class GUIBoxStarItem;

class GUIBoxStar : public engine::Component {
 public:
  std::vector<GUIBoxStarItem*> listGUIBoxStartItems;
  void ReadFields(engine::FieldReader& f) override;
};
