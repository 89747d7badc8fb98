/*
 * Resolves the layer's canvas and drawing order, and switches the whole layer through one canvas
 * group instead of removing nodes. Awake fills the references the template left null, so Show and
 * Hide have a group to write to.
 */
#include "gui/layers/GUI_MANAGER_BACKGROUND.h"

#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"
#include "gui/layers/GroupFade.h"
#include "gui/layers/LayerSupport.h"

void GUI_MANAGER_BACKGROUND::Init() {
  canvas = gui::LayerCanvas(node(), canvas);
  if (DataGameDefines* d = gui::Data()) gui::SetLayerOrder(canvas, d->ordersLayers.ORDER_GUI_BACKGROUND);
}

// Pointer blocking is switched together with opacity, so the invisible layer does not swallow
// presses.
void GUI_MANAGER_BACKGROUND::Show() { gui::SetGroup(cg, true, true, 1); }

void GUI_MANAGER_BACKGROUND::Hide() { gui::SetGroup(cg, false, false, 0); }

void GUI_MANAGER_BACKGROUND::ReadFields(engine::FieldReader& f) {
  rc = f.ComponentRef<engine::RectTransform>("rc");
  cg = f.ComponentRef<engine::CanvasGroup>("cg");
  canvas = f.ComponentRef<engine::Canvas>("canvas");
}

void GUI_MANAGER_BACKGROUND::Awake() { gui::TakeOwn(node(), rc, cg, canvas); }
