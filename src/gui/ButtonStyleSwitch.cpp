/*
 * Keeps the icons of a style button in step with the model's current style. Init registers SetIcon
 * for the progress indication, and SetIcon then compares the button's own style with the model's
 * and redraws the icon list. OnDestroy stops listening before it announces the button's end.
 */
#include "gui/ButtonStyleSwitch.h"

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/ui/UIImage.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GuiSupport.h"

using engine::Ease;

void ButtonStyleSwitch::Init() {
  ItemGUI::Init();
  SetListener();
}

void ButtonStyleSwitch::SetListener() {
  if (Model* m = gui::GameModel())
    progress_.ListenOnce(*m, gui::Data()->typesIndication.INDICATION_PROGRESS, this, &ButtonStyleSwitch::SetIcon);
}

void ButtonStyleSwitch::UnSetListener() { progress_.Stop(); }

void ButtonStyleSwitch::SetIcon(ValuesIndication*) {
  if (!typeStyle) return;
  Model* m = gui::GameModel();
  const bool current = m && m->Typestyle == typeStyle;
  for (GUIIconStateThree* icon : listGUIIconStateThree) {
    if (!icon) continue;
    if (icon->typeStyle != typeStyle) {
      icon->IsVisible(false);
      continue;
    }
    icon->IsVisible(true);
    // Tweens from an earlier call are stopped first, or they would go on changing the pictures
    // against the state set below.
    gui::StopTweens(icon->imageOn);
    gui::StopTweens(icon->imageOff);
    gui::SetDrawn(icon->imageOn, current);
    gui::SetDrawn(icon->imageOff, !current);
    // Both pictures are scaled though just one is drawn, so they match in size when the state
    // flips.
    if (current) {
      gui::ScaleOf(icon->imageOn, 1.2f, 0.4f, Ease::OutCubic);
      gui::ScaleOf(icon->imageOff, 1.2f, 0.4f, Ease::OutCubic);
    } else {
      gui::ScaleOf(icon->imageOn, 1.0f, 0.1f, Ease::InCubic);
      gui::ScaleOf(icon->imageOff, 1.0f, 0.1f, Ease::InCubic);
    }
  }
}

void ButtonStyleSwitch::OnDestroy() {
  UnSetListener();
  eventDestroy.Invoke(this);
}
