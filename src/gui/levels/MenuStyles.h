#pragma once
// The style menu: an authored set of style buttons. It shows them and passes their
// presses on to whoever listens (the menu controller decides what a press does).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ButtonCustomNew;

class MenuStyles : public engine::Component {
 public:
  std::vector<ButtonCustomNew*> listButtonCustomNews;
  engine::Event<ButtonCustomNew*> eventPressedButton;

  void Init();
  void EventPressedButton(ButtonCustomNew* button) { eventPressedButton.Invoke(button); }
  void EventDestroy(ButtonCustomNew* button);

  void Start() override { Init(); }
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;
};
