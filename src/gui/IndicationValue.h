#pragma once
// A value label: a boost's crystal price against the crystals held ("-3/12"), or the
// countdown of the rewarded-video cooldown ("4:05").
#include <string>

#include "core/TypeAssets.h"
#include "gui/ItemGUI.h"
#include "gui/ValueListeners.h"

class ValuesIndication;
namespace engine {
class Text;
class UIImage;
}  // namespace engine

class IndicationValue : public ItemGUI {
 public:
  engine::Text* text = nullptr;
  engine::Text* textValue = nullptr;
  engine::UIImage* imageValue = nullptr;
  TypeIndicationValue* TypeIndicationValue_ = nullptr;  // the value this label shows
  TypeStyle* TypeStyle_ = nullptr;                      // the style of its price
  std::string str_timer;
  int _timer_minutes_last = 0;
  int _timer_seconds_last = 0;

  void UpdateValueIndication(ValuesIndication* v);
  void UpdateValueIndication_TIMER_ADS(ValuesIndication* v);
  int timer_minutes_last() const { return _timer_minutes_last; }
  void timer_minutes_last(int value);
  int timer_seconds_last() const { return _timer_seconds_last; }
  void timer_seconds_last(int value);
  void SendStringTimerIndication();

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  gui::ValueListeners listeners_;  // the crystals, and the video cooldown for its label
};
