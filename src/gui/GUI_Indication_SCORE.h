#pragma once
// The score label of the top bar: follows the round score.
#include "gui/ItemGUI.h"
#include "gui/ValueListeners.h"

class ValuesIndication;
namespace engine {
class Text;
}

class GUI_Indication_SCORE : public ItemGUI {
 public:
  engine::Text* textLabelScore = nullptr;
  engine::Text* textValue = nullptr;

  void SetEvent();
  void callBackFunction(ValuesIndication* v);

  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  gui::ValueListeners score_;
};
