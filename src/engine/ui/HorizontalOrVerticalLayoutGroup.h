#pragma once
// Children in one row (horizontal) or one column (vertical) with spacing between them.
// With childControlWidth/Height the group sizes the children from their layout sizes
// (minimum, preferred, then a share of the space left by flexible size, or by equal
// shares when childForceExpand is on); without it each keeps its own size.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void SetLayout() override;
  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;
  float FlexibleSize(int axis) const override;
  void ReadFields(FieldReader& f) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  float ChildSize(const RectTransform* c, int axis, int kind) const;  // kind 0 min, 1 preferred, 2 flexible
  float Total(int axis, int kind) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
