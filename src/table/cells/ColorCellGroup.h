#pragma once
// The cells of a level's picture. Init gives every cell a paint blot; each painted cell
// leaves the list, and when the list is empty the picture is complete.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Template;
}
class ColorCell;

class ColorCellGroup : public engine::Component {
 public:
  std::vector<ColorCell*> listColorCell;
  engine::Event<> eventCompleteBurstsColorCells;

  // Appends the level's own cells, then gives every cell its blot. Returns this group.
  ColorCellGroup* Init(const std::vector<ColorCell*>& list);
  // Paints the cell: sound, score, drawing order, blot fade-in, burst; raises
  // eventCompleteBurstsColorCells when it was the last cell.
  void BurstsColorCell(ColorCell* colorCell);

  void ReadFields(engine::FieldReader& f) override;

 private:
  void SetBoltColorCell(ColorCell* cell, const std::vector<std::shared_ptr<engine::Template>>& bolts);
};
