#pragma once
// A style-carousel button: its icon of the current style grows and lights up, the
// icons of the other styles shrink back; redrawn whenever the progress value changes.
#include "gui/ButtonCustomNew.h"

class ButtonStyleSwitch : public ButtonCustomNew {
 public:
  void Init() override;
  void SetListener();
  void UnSetListener();
  void SetIcon(ValuesIndication* v);

  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  gui::ValueListeners progress_;
};
