/*
 * Ties an icon to a single indication value and maps that value to pictures. Start picks one
 * handler by typeIndication and subscribes it. The boost, shop and achievement handlers pass the
 * value's string to SwitchIconState, which picks the picture and starts or stops the glow; the
 * sound and replay handlers read a flag and leave the glow alone.
 */
#include "gui/GUIIconStateThree.h"

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

using engine::Ease;

void GUIIconStateThree::Start() {
  Model* m = typeIndication ? gui::GameModel() : nullptr;
  if (!m) return;
  const TypesIndication& t = gui::Data()->typesIndication;
  using Handler = void (GUIIconStateThree::*)(ValuesIndication*);
  Handler h = nullptr;
  if (typeIndication == t.INDICATION_SOUND) h = &GUIIconStateThree::INDICATION_SOUND_eventUpdateIndication;
  else if (typeIndication == t.INDICATION_BOOST_LEFT) h = &GUIIconStateThree::callback_LEFT_BOOST;
  else if (typeIndication == t.INDICATION_BOOST_RIGHT) h = &GUIIconStateThree::callback_RIGHT_BOOST;
  else if (typeIndication == t.INDICATION_BUTTON_SHOP) h = &GUIIconStateThree::callback_BUTTON_SHOP;
  else if (typeIndication == t.INDICATION_BUTTON_ACHIVE) h = &GUIIconStateThree::callback_BUTTON_ACHIVE;
  else if (typeIndication == t.INDICATION_AVAILABLE_REPLAY) h = &GUIIconStateThree::SetIconReplay;
  // A kind with no handler ends here with subscribed_ still null, so OnDestroy has nothing to
  // remove.
  if (!h) return;
  subscribed_ = typeIndication;
  m->SetListerIndicationValue(typeIndication, this, h);
}

void GUIIconStateThree::OnDestroy() {
  // Comes before the early return because isAnimationIndication can start the pulse on an icon
  // that never subscribed, and the endless loop doesn't stop by itself.
  if (seq) seq->Kill();
  if (!subscribed_) return;
  if (Model* m = gui::LiveModel()) m->SetListerIndicationValueRemove(subscribed_, this);
  subscribed_ = nullptr;
}

void GUIIconStateThree::callback_LEFT_BOOST(ValuesIndication* v) { SwitchIconState(v ? v->GetString(0) : ""); }
void GUIIconStateThree::callback_RIGHT_BOOST(ValuesIndication* v) { SwitchIconState(v ? v->GetString(0) : ""); }
void GUIIconStateThree::callback_BUTTON_SHOP(ValuesIndication* v) { SwitchIconState(v ? v->GetString(0) : ""); }
void GUIIconStateThree::callback_BUTTON_ACHIVE(ValuesIndication* v) { SwitchIconState(v ? v->GetString(0) : ""); }

// Lighting and pulsing are separate: "notification" draws the on picture and pulses the glow,
// while "done" draws the same picture and fades the glow out.
void GUIIconStateThree::SwitchIconState(const std::string& state) {
  // "notification" and "done" light the icon; "wait", "use" and anything else do not.
  const bool lit = state == "notification" || state == "done";
  gui::SetDrawn(imageOn, lit);
  gui::SetDrawn(imageOff, !lit);
  isAnimationIndication(state == "notification");
}

void GUIIconStateThree::isAnimationIndication(bool value) {
  if (!imageGlow) return;
  _isAnimationIndication = value;
  // Both the single fade and the pulse are removed first. A fade-out left running could otherwise
  // finish later and disable a glow that has just been switched on.
  engine::KillTweensOf(imageGlow);
  if (seq) seq->Kill();
  seq.reset();
  engine::UIImage* glow = imageGlow;
  if (!value) {
    // The image is disabled when the fade ends, since doing it at once would cut the fade off.
    gui::Fade(glow, 0.0f, 0.4f, Ease::Linear)->OnComplete([glow] { glow->SetEnabled(false); });
    return;
  }
  glow->SetEnabled(true);
  seq = engine::NewSequence();
  // One pulse takes 0.8 seconds, 0.4 up and 0.4 down, and repeats until seq is killed.
  seq->Append(gui::Fade(glow, 1.0f, 0.4f, Ease::Linear))
      .Append(gui::Fade(glow, 0.0f, 0.4f, Ease::Linear))
      .SetLoops(-1)
      .SetEase(Ease::Linear)
      .SetTarget(glow);
}

void GUIIconStateThree::INDICATION_SOUND_eventUpdateIndication(ValuesIndication* v) {
  // A null value counts as sound off.
  Set_INDICATION_SOUND(v && v->GetBool(0));
}

void GUIIconStateThree::Set_INDICATION_SOUND(bool on) {
  // Both pictures are required, so a lone one is left as it is.
  if (!imageOn || !imageOff) return;
  gui::SetDrawn(imageOn, on);
  gui::SetDrawn(imageOff, !on);
}

void GUIIconStateThree::SetIconReplay(ValuesIndication* v) {
  if (!imageOn) return;
  engine::KillTweensOf(imageOn);
  // An unavailable replay, or a null value, dims the picture to 0.3 and doesn't hide it; imageOff
  // is not touched.
  if (v && v->GetBool(0)) gui::Fade(imageOn, 1.0f, 0.4f, Ease::OutCubic);
  else gui::Fade(imageOn, 0.3f, 0.2f, Ease::InCubic);
}

void GUIIconStateThree::ReadFields(engine::FieldReader& f) {
  imageOff = f.ComponentRef<engine::UIImage>("imageOff");
  imageOn = f.ComponentRef<engine::UIImage>("imageOn");
  imageGlow = f.ComponentRef<engine::UIImage>("imageGlow");
  typeStyle = gui::ReadStyle(f, "typeStyle");
  typeButton = gui::ReadButton(f, "typeButton");
  typeIndication = gui::ReadIndication(f, "typeIndication");
  backBlackHalf = f.ComponentRef<engine::UIImage>("backBlackHalf");
  frame_on = f.ComponentRef<engine::UIImage>("frame_on");
  frame_off = f.ComponentRef<engine::UIImage>("frame_off");
  back_indication = f.ComponentRef<engine::UIImage>("back_indication");
}
