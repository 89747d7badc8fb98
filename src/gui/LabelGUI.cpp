/*
 * Writes a given string into the value text, if the template supplied one, and binds the label's
 * fields.
 */
#include "gui/LabelGUI.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "gui/GuiSupport.h"

void LabelGUI::Value(const std::string& s) {
  if (value) value->text = s;
}

void LabelGUI::ReadFields(engine::FieldReader& f) {
  text = f.ComponentRef<engine::Text>("text");
  value = f.ComponentRef<engine::Text>("value");
  typeIndicationValue = gui::ReadIndication(f, "typeIndicationValue");
}
