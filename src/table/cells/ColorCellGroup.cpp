/*
 * Hands out blots at the start of a level and keeps track of the cells still to paint. Init adds
 * to the cells read by ReadFields, then draws a blot, an offset and a flip for each.
 * BurstsColorCell settles score and drawing order before it bursts the cell, and takes the cell
 * off the list afterwards.
 */
#include "table/cells/ColorCellGroup.h"

#include <algorithm>

#include "core/Core.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"
#include "sound/SoundManager.h"
#include "table/cells/CellRandom.h"
#include "table/cells/CellServices.h"
#include "table/cells/ColorCell.h"

void ColorCellGroup::ReadFields(engine::FieldReader& f) {
  for (ColorCell* c : f.ComponentRefList<ColorCell>("listColorCell")) listColorCell.push_back(c);
}

ColorCellGroup* ColorCellGroup::Init(const std::vector<ColorCell*>& list) {
  for (ColorCell* c : list)
    if (c) listColorCell.push_back(c);
  const auto bolts = CellServices::GetBolts();
  for (ColorCell* cell : listColorCell) SetBoltColorCell(cell, bolts);
  return this;
}

void ColorCellGroup::SetBoltColorCell(ColorCell* cell, const std::vector<std::shared_ptr<engine::Template>>& bolts) {
  // The draws happen in this order whatever follows, so a seed gives the same picture.
  const int index = cell_random::Range(static_cast<int>(bolts.size()));
  const float r = cell_random::Range(0.0f, 0.3f);
  const int flip = cell_random::Range(2);
  // A style without blots cannot give a cell a blot; the cell still paints.
  if (bolts.empty() || !bolts[index]) return;
  const engine::Vec3 position(0.0f, r, 0.0f);
  const engine::Vec3 euler(0.0f, 0.0f, flip == 1 ? 180.0f : 0.0f);
  cell->CreateBoom(*bolts[index], position, euler);
}

void ColorCellGroup::BurstsColorCell(ColorCell* colorCell) {
  if (!colorCell) return;
  Core* core = Core::Q();
  Model* model = core ? core->Model : nullptr;
  SoundManager::Play(&SoundManager::paint);
  int order = 0;
  if (model) {
    model->AddToScoreGamePoint(core->Data->gamesPoints.GAME_POINT_COLOR_CELL);
    // On the bridge each blot takes the next order, say 5 and then 6; elsewhere the current order
    // is used unchanged.
    if (model->IsBallOnBridge()) order = model->current_order_color_paint_save_under_bridge++;
    else order = model->current_order_color_paint;
  }
  colorCell->SetBurstsColorCell(order);
  auto it = std::find(listColorCell.begin(), listColorCell.end(), colorCell);
  // A cell that is not in the list still paints, but cannot raise the completion event.
  if (it != listColorCell.end()) {
    listColorCell.erase(it);
    if (listColorCell.empty()) eventCompleteBurstsColorCells.Invoke();
  }
}
