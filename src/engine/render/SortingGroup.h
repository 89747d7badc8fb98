#pragma once
// Gives the renderers of a whole subtree one place in the drawing order: the subtree is
// drawn as one unit at the group's sortingOrder, and inside it the renderers sort by
// their own orders. Groups nest.
#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Component {
 public:
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  // Template field: order.
  void ReadFields(FieldReader& f) override;

 private:
  friend class RenderService;
  int listIndex_ = -1;
};

}  // namespace engine
