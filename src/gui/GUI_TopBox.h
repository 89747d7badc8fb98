#pragma once
// The top bar of a style: back, to-levels, sound, achievements, shop and replay buttons,
// the coin and crystal amounts and the score, each shown or hidden by the current
// screen. It slides in and out from above the screen.
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/tween/Sequence.h"
#include "gui/ItemGUI.h"

class ButtonCustomNew;
class GUI_Indication_SCORE;
class IndicationValue;
class ValuesIndication;
namespace engine {
class RectTransform;
}

class GUI_TopBox : public ItemGUI {
 public:
  engine::RectTransform* rc = nullptr;
  TypeStyle* TypeStyle_ = nullptr;  // the bar's style
  GUI_Indication_SCORE* GUI_Indication_SCORE_ = nullptr;
  std::vector<IndicationValue*> listLabelGUI;
  std::vector<ButtonCustomNew*> listButtonCustomNew;
  ButtonCustomNew* button_BACK = nullptr;
  ButtonCustomNew* button_TOLEVELS = nullptr;
  ButtonCustomNew* button_SOUND = nullptr;
  ButtonCustomNew* button_ACHIVE = nullptr;
  ButtonCustomNew* button_SHOP = nullptr;
  ButtonCustomNew* button_REPLAY = nullptr;
  float OFFSET_ANIMATION_HIDE = 200.0f;
  float OFFSET_ANIMATION_SHOW = 0.0f;
  engine::Event<ButtonCustomNew*> eventPressedButton;
  engine::Event<GUI_TopBox*> eventDestroy;
  IndicationValue* indicationCoin = nullptr;
  IndicationValue* indicationCrystal = nullptr;
  IndicationValue* indicationCoinIcon = nullptr;
  IndicationValue* indicationCrystalIcon = nullptr;
  ButtonCustomNew* ButtonCustomNew_SoundOffOn = nullptr;
  bool isOutScreen = true;
  bool isShow = false;

  void Init() override;
  void InitEvents();
  void SwitchButtons(TypeScreen* s);
  void Model_eventUpdateScreen(TypeScreen* s) { SwitchButtons(s); }
  void callBackFunctionCrystal(ValuesIndication* v);
  void callBackFunctionCoin(ValuesIndication* v);
  void SetParams();
  engine::SequencePtr Show();
  engine::SequencePtr Hide();
  bool IsShowFast() const { return isShow; }
  void IsShowFast(bool value);
  void EventPressedButton(ButtonCustomNew* b) { eventPressedButton.Invoke(b); }

  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void SetOpacity(float a);
  void StopAnimations();
  bool subscribed_ = false;
  bool eventsReady_ = false;
};
