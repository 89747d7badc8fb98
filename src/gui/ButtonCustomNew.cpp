/*
 * Turns pointer events into a held state, a scale animation and a click event. Disabling releases
 * the button and blocks presses and clicks until it is enabled again. For the two video kinds,
 * Start also subscribes to the ads timer, whose updates show one button of the pair and hide the
 * other, and OnDestroy ends the subscription. The kind must be set before Start, which checks it
 * just once.
 */
#include "gui/ButtonCustomNew.h"

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GuiSupport.h"

unsigned ButtonCustomNew::pointerEvents() const {
  using engine::PointerEventBit;
  using engine::PointerEventType;
  // Drags go on to the parents (scrolled pages).
  return PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Up) |
         PointerEventBit(PointerEventType::Click);
}

bool ButtonCustomNew::IsVideoButton() const {
  DataGameDefines* d = typeButton ? gui::Data() : nullptr;
  if (!d) return false;
  return typeButton == d->typesButtons.BUTTON_SHOW_ADS || typeButton == d->typesButtons.BUTTON_SHOW_ADS_EMPTY;
}

void ButtonCustomNew::Start() {
  Init();
  if (IsVideoButton()) {
    if (Model* m = gui::GameModel())
      videoListeners_.Listen(*m, gui::Data()->typesIndication.INDICATION_TIMER_ADS, this,
                             &ButtonCustomNew::UpdateValueIndication_TIMER_ADS);
  }
}

void ButtonCustomNew::OnDestroy() {
  // Listening ends before eventDestroy is raised, so the handlers see a button that no longer
  // follows the timer.
  videoListeners_.Stop();
  eventDestroy.Invoke(this);
}

void ButtonCustomNew::UpdateValueIndication_TIMER_ADS(ValuesIndication* v) {
  DataGameDefines* d = gui::Data();
  if (!v || !d) return;
  // The pair uses opposite conditions: while this is true the placeholder shows and the video
  // button hides.
  const bool cooldown = v->GetBool(0);
  if (typeButton == d->typesButtons.BUTTON_SHOW_ADS) IsVisible(!cooldown);
  else if (typeButton == d->typesButtons.BUTTON_SHOW_ADS_EMPTY) IsVisible(cooldown);
}

void ButtonCustomNew::ScaleTo(float scale) {
  if (!nodeScale) return;
  // A quick press and release would otherwise leave two tweens pulling the same node to different
  // scales.
  engine::KillTweensOf(nodeScale->node());
  engine::DoScale(nodeScale->node(), scale, 0.2f)->SetEase(engine::Ease::OutQuart);
}

void ButtonCustomNew::IsDisable(bool value) {
  _IsDisable = value;
  if (value) {
    // Cleared directly because IsPressed(false) returns early once _IsDisable is set, which would
    // leave the button shrunk.
    _isPressed = false;
    ScaleTo(1.0f);
  }
}

void ButtonCustomNew::IsPressed(bool value) {
  // A repeated value returns early, so the tween is not restarted.
  if (_IsDisable || value == _isPressed) return;
  _isPressed = value;
  ScaleTo(value ? value_scale : 1.0f);
}

void ButtonCustomNew::EventClick() {
  if (!_IsDisable) eventPressed.Invoke(this);
}

void ButtonCustomNew::SetStyle(TypeStyle* s) {
  typeStyle = s;
  // Styles are compared by pointer, so a null style shows just the icons that have none.
  for (GUIIconStateThree* icon : listGUIIconStateThree)
    if (icon) icon->IsVisible(icon->typeStyle == s);
}

void ButtonCustomNew::ReadButtonFields(engine::FieldReader& f) {
  typeButton = gui::ReadButton(f, "typeButton");
  typeStyle = gui::ReadStyle(f, "typeStyle");
  Name = f.String("Name", Name);
  nodeScale = f.ComponentRef<engine::RectTransform>("nodeScale");
  value_scale = f.Float("value_scale", value_scale);
  listImage = f.ComponentRefList<engine::UIImage>("listImage");
  buttonLabel = f.ComponentRef<engine::Text>("buttonLabel");
  const std::string side = f.String("sidePosition", "None");
  // Other text gives None without an error.
  sidePosition = side == "Left" ? SidePosition::Left : side == "Right" ? SidePosition::Right : SidePosition::None;
  listGUIIconStateThree = f.ComponentRefList<GUIIconStateThree>("listGUIIconStateThree");
  listBack = f.ComponentRefList<ButtonCustomNewBack>("listBack");
  Image = f.ComponentRef<engine::UIImage>("Image");
  // Written straight to the field, so reading a template starts no scale tween.
  _IsDisable = f.Bool("IsDisable", _IsDisable);
}

void ButtonCustomNew::ReadFields(engine::FieldReader& f) { ReadButtonFields(f); }
