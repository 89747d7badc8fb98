/*
 * Gives the layer its drawing order, and sets its canvas group with both flags on and 1 to show,
 * both off and 0 to hide.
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

void GUI_MANAGER_BACKGROUND::Init() { InitLayer(&OrdersLayers::ORDER_GUI_BACKGROUND); }

void GUI_MANAGER_BACKGROUND::Show() { gui::SetGroup(cg, true, true, 1); }

void GUI_MANAGER_BACKGROUND::Hide() { gui::SetGroup(cg, false, false, 0); }
