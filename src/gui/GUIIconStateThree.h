#pragma once
// An icon of a button that follows one persisted value: on and off pictures by the
// value's state string ("wait", "notification", "done", "use"), the sound switch or
// the replay availability, and a glow that pulses while something new waits.
#include <string>

#include "core/TypeAssets.h"
#include "engine/core/tween/Sequence.h"
#include "gui/ItemGUI.h"

class ValuesIndication;
namespace engine {
class UIImage;
}

class GUIIconStateThree : public ItemGUI {
 public:
  engine::UIImage* imageOff = nullptr;
  engine::UIImage* imageOn = nullptr;
  engine::UIImage* imageGlow = nullptr;
  TypeStyle* typeStyle = nullptr;
  TypeButton* typeButton = nullptr;
  TypeIndicationValue* typeIndication = nullptr;
  engine::UIImage* backBlackHalf = nullptr;
  engine::UIImage* frame_on = nullptr;
  engine::UIImage* frame_off = nullptr;
  engine::UIImage* back_indication = nullptr;
  engine::SequencePtr seq;
  bool _isAnimationIndication = false;

  void callback_LEFT_BOOST(ValuesIndication* v);
  void callback_RIGHT_BOOST(ValuesIndication* v);
  void callback_BUTTON_SHOP(ValuesIndication* v);
  void callback_BUTTON_ACHIVE(ValuesIndication* v);
  void SwitchIconState(const std::string& state);
  bool isAnimationIndication() const { return _isAnimationIndication; }
  void isAnimationIndication(bool value);
  void INDICATION_SOUND_eventUpdateIndication(ValuesIndication* v);
  void Set_INDICATION_SOUND(bool on);
  void SetIconReplay(ValuesIndication* v);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  TypeIndicationValue* subscribed_ = nullptr;
};
