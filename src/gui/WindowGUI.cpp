/*
 * Relays button presses through one window event, plays a sound when a full-screen window is shown
 * or hidden, and reads the window's references. SetEventButtons walks the list that
 * ReadWindowFields fills, so it has to run after the fields are read.
 */
#include "gui/WindowGUI.h"

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GuiSupport.h"
#include "gui/IndicationValue.h"

void WindowGUI::SetEventButtons() {
  for (ButtonCustomNew* b : buttons)
    if (b) {
      b->eventPressed.UnsubscribeOwner(this);  // listen once, however often it is called
      b->eventPressed.Subscribe(this, &WindowGUI::EventPressedButton);
    }
}

void WindowGUI::EventPressedButton(ButtonCustomNew* b) { eventPressedButton.Invoke(b); }

void WindowGUI::SetRect() {
  if (!rc) rc = engine::EnsureRect(node());
  rc->SetOffsetMin({0, 0});
  rc->SetOffsetMax({0, 0});
}

void WindowGUI::IsVisible(bool value) {
  ItemGUI::IsVisible(value);
  // The previous state isn't compared, so Reset on a full-screen window plays the close sound even
  // if it was already hidden.
  if (typeWindow && !typeWindow->isPopup) SoundManager::Play(value ? &SoundManager::open : &SoundManager::close);
}

void WindowGUI::ReadWindowFields(engine::FieldReader& f) {
  buttons = f.ComponentRefList<ButtonCustomNew>("buttons");
  indication = f.ComponentRefList<IndicationValue>("indication");
  typeWindow = gui::ReadWindow(f, "typeWindow");
}

void WindowGUI::ReadFields(engine::FieldReader& f) { ReadWindowFields(f); }

WindowGUI* WindowGUI::Live(const engine::Ref<WindowGUI>& slot) {
  WindowGUI* w = slot.Get();
  // The slot can still return a window that is only marked for destruction, so both the window and
  // its node are checked.
  if (!w || w->IsDestroyPending() || !w->node() || w->node()->IsDestroyPending()) return nullptr;
  return w;
}
