#pragma once
// Children in cells of one size, filled row by row from the upper-left corner, with
// spacing and padding; the column count follows from the width unless constrained.
// The block of cells is aligned inside the rect by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;
  void ReadFields(FieldReader& f) override;

  // Columns and rows for n children in a rect of the given width.
  void GridShape(int n, float width, int& columns, int& rows) const;
};

}  // namespace engine
