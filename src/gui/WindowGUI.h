#pragma once
// A window: a panel built from a GUI resource, identified by its TypeWindow, holding
// buttons whose presses it relays through eventPressedButton. Showing or hiding a
// full-screen (non-popup) window plays the open or close sound.
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gui/ItemGUI.h"

class ButtonCustomNew;
class IndicationValue;
namespace engine {
class RectTransform;
}

class WindowGUI : public ItemGUI {
 public:
  // The window a slot holds, or null when it is destroyed or about to be.
  static WindowGUI* Live(const engine::Ref<WindowGUI>& slot);

  std::vector<ButtonCustomNew*> buttons;
  std::vector<IndicationValue*> indication;
  engine::RectTransform* rc = nullptr;
  engine::Event<ButtonCustomNew*> eventPressedButton;
  TypeWindow* typeWindow = nullptr;

  // Listens to every button of the window.
  void SetEventButtons();
  void EventPressedButton(ButtonCustomNew* b);
  // Makes the window fill its parent's rect.
  void SetRect();
  void Reset() override { IsVisible(false); }
  void IsVisible(bool value) override;
  bool IsVisible() const override { return ItemGUI::IsVisible(); }

  void ReadFields(engine::FieldReader& f) override;

 protected:
  void ReadWindowFields(engine::FieldReader& f);
};
