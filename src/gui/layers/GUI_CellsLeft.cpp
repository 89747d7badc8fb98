/*
 * Counts the colour cells left on the table each frame, rewrites the badge's label when the count
 * changes and moves its opacity towards shown or hidden.
 */
#include "gui/layers/GUI_CellsLeft.h"

#include <algorithm>
#include <string>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/GuiSupport.h"
#include "gui/TLabel.h"
#include "table/cells/ColorCellGroup.h"

int GUI_CellsLeft::CellsLeft() const {
  ColorCellGroup* cells = world().FindFirst<ColorCellGroup>();
  return cells ? static_cast<int>(cells->listColorCell.size()) : -1;
}

void GUI_CellsLeft::LateUpdate() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!group) group = node()->GetComponent<engine::CanvasGroup>();
  const int left = CellsLeft();
  // Without a table the count is -1: the label keeps its last number while the badge fades out.
  if (label && left != shown && left >= 0) {
    label->Set(label->keyLocalization, {std::to_string(left)});
    shown = left;
  }
  if (!group || !m || !d) return;
  const bool on = m->typeScreenCurrent() == d->typesScreens.SCREEN_GAMEPLAY && left > 0;
  // Unscaled time keeps the fade running at any game speed. A 0.03 s frame changes alpha by 0.1,
  // so a full fade takes ten such frames.
  const float step = static_cast<float>(world().time().unscaledDelta) / kFadeSeconds;
  group->alpha = std::clamp(group->alpha + (on ? step : -step), 0.0f, 1.0f);
}

void GUI_CellsLeft::ReadFields(engine::FieldReader& f) {
  label = f.ComponentRef<TLabel>("label");
  group = f.ComponentRef<engine::CanvasGroup>("group");
}
