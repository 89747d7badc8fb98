/*
 * Keeps a text equal to the round score: Start runs the inherited Init and then registers a
 * listener, which writes the first integer of each reported value into textValue and does nothing
 * when the value or the text is missing.
 */
#include "gui/GUI_Indication_SCORE.h"

#include <string>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "gui/GuiSupport.h"

void GUI_Indication_SCORE::Start() {
  Init();
  SetEvent();
}

void GUI_Indication_SCORE::SetEvent() {
  if (Model* m = gui::GameModel())
    score_.ListenOnce(*m, gui::Data()->typesIndication.INDICATION_SCORE, this, &GUI_Indication_SCORE::callBackFunction);
}

void GUI_Indication_SCORE::callBackFunction(ValuesIndication* v) {
  if (v && textValue) textValue->text = std::to_string(v->GetInt(0));
}

void GUI_Indication_SCORE::ReadFields(engine::FieldReader& f) {
  textLabelScore = f.ComponentRef<engine::Text>("textLabelScore");
  textValue = f.ComponentRef<engine::Text>("textValue");
}
