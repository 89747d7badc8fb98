/*
 * Reads the base window's fields first, then this window's own four references by the names used
 * in the template.
 */
#include "gui/achievements/WindowGUI_Achiev.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"

void WindowGUI_Achiev::ReadFields(engine::FieldReader& f) {
  ReadWindowFields(f);
  GUIAchiveItem = f.NodeRef("GUIAchiveItem");
  rectTransform = f.ComponentRef<engine::RectTransform>("rectTransform");
  privacyPolicy = f.NodeRef("privacyPolicy");
  le_OFFSET_BOTTOM_ADS = f.NodeRef("le_OFFSET_BOTTOM_ADS");
}
