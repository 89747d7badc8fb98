/*
 * Runs a bar at the top of the screen: which items it shows, the amounts it displays and how it
 * slides. Init wires the buttons and the model's events; from then on screen changes go through
 * SwitchButtons, and presses are passed on through eventPressedButton. Show and Hide return
 * sequences that move rc vertically, with isOutScreen deciding whether there is anything to do,
 * while IsShowFast sets the end state without animation. OnDestroy takes the bar off the model
 * again.
 */
#include "gui/GUI_TopBox.h"

#include <string>

#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GUILoader.h"
#include "gui/GUI_Indication_SCORE.h"
#include "gui/GuiSupport.h"
#include "gui/IndicationValue.h"

void GUI_TopBox::Init() {
  ItemGUI::Init();
  if (!rc) rc = engine::EnsureRect(node());
  // Has to come before SwitchButtons, which works through the button_ pointers assigned in here.
  InitEvents();
  Model* m = gui::GameModel();
  // Without a model subscribed_ stays false, so a later Init can try again; once it is set, a
  // repeated Init cannot add the listeners twice.
  if (!m || subscribed_) return;
  // Applied directly so that the bar matches the current screen without waiting for the next
  // screen event.
  SwitchButtons(m->typeScreenCurrent());
  subscribed_ = true;
  m->eventUpdateScreen.Subscribe(this, &GUI_TopBox::Model_eventUpdateScreen);
  const TypesIndication& t = gui::Data()->typesIndication;
  m->SetListerIndicationValue(t.INDICATION_CRYSTAL, this, &GUI_TopBox::callBackFunctionCrystal);
  m->SetListerIndicationValue(t.INDICATION_COIN, this, &GUI_TopBox::callBackFunctionCoin);
}

void GUI_TopBox::InitEvents() {
  if (eventsReady_) return;  // the replay button is added once
  eventsReady_ = true;
  DataGameDefines* d = gui::Data();
  if (!d) return;
  const TypesButtons& k = d->typesButtons;
  GUILoader* loader = GUILoader::Q();
  if (ButtonCustomNew* replay = loader ? loader->GetButton(k.BUTTON_REPLAY) : nullptr) {
    // The bar reports the replay press itself; the loader hears it through the bar.
    replay->eventPressed.UnsubscribeOwner(loader);
    Library::SetParentPrototype(replay->node(), node());
    engine::EnsureRect(replay->node())->SetAnchoredPosition({0, 50});
    replay->SetStyle(TypeStyle_);
    // Joins the list so that the loop below assigns and subscribes it like the buttons read from
    // the template.
    listButtonCustomNew.push_back(replay);
  }
  for (ButtonCustomNew* b : listButtonCustomNew) {
    // Roles are matched by type; if two buttons share one, the later in the list takes the
    // pointer. A button whose type matches no role still has its presses forwarded.
    if (!b) continue;
    if (b->typeButton == k.BUTTON_BACK) button_BACK = b;
    else if (b->typeButton == k.BUTTON_TO_LEVELS) button_TOLEVELS = b;
    else if (b->typeButton == k.BUTTON_SOUND) button_SOUND = b;
    else if (b->typeButton == k.BUTTON_ACHIVE) button_ACHIVE = b;
    else if (b->typeButton == k.BUTTON_SHOP) button_SHOP = b;
    else if (b->typeButton == k.BUTTON_REPLAY) button_REPLAY = b;
    b->eventPressed.Subscribe(this, &GUI_TopBox::EventPressedButton);
  }
}

namespace {
// Lets SwitchButtons name items the bar may lack: a null one is skipped.
template <typename Item>
void ShowItem(Item* item, bool on) {
  if (item) item->IsVisible(on);
}
}  // namespace

void GUI_TopBox::SwitchButtons(TypeScreen* s) {
  // Without the score item the whole switch is skipped, buttons and amounts included.
  if (!GUI_Indication_SCORE_) return;
  DataGameDefines* d = gui::Data();
  Model* m = gui::GameModel();
  if (!d || !m) return;
  const TypesScreens& k = d->typesScreens;
  auto amounts = [&](bool on) {
    ShowItem(indicationCoin, on);
    ShowItem(indicationCrystal, on);
    ShowItem(indicationCoinIcon, on);
    ShowItem(indicationCrystalIcon, on);
  };
  // score, back, to levels, sound, achievements, shop, replay, amounts
  auto set = [&](bool score, bool back, bool levels, bool sound, bool achive, bool shop, bool replay, bool amount) {
    ShowItem(GUI_Indication_SCORE_, score);
    ShowItem(button_BACK, back);
    ShowItem(button_TOLEVELS, levels);
    ShowItem(button_SOUND, sound);
    ShowItem(button_ACHIVE, achive);
    ShowItem(button_SHOP, shop);
    ShowItem(button_REPLAY, replay);
    amounts(amount);
  };
  // Screens that call set decide on each item, so nothing carries over from the screen before.
  // Gameplay, for example, shows score, back and sound, adds replay unless the level is "boss",
  // and hides the rest. The win, lose and rate windows, like screens not listed, change only the
  // score, so the buttons and amounts stay as the previous screen left them.
  if (s == k.SCREEN_GAMEMENU) set(true, true, false, true, false, false, false, false);
  else if (s == k.SCREEN_GAMEPLAY) set(true, true, false, true, false, false, m->current_level() != "boss", false);
  else if (s == k.SCREEN_SHOP || s == k.SCREEN_ACHIVE_GIFT) set(false, true, false, true, false, false, false, true);
  else if (s == k.SCREEN_SELECT_LEVELS) set(false, false, true, true, true, true, false, true);
  else if (s == k.SCREEN_SELECT_STYLE) set(false, false, false, false, false, false, false, false);
  else if (s == k.SCREEN_WINDOW_WIN || s == k.SCREEN_WINDOW_LOSE || s == k.SCREEN_WINDOW_RATE)
    ShowItem(GUI_Indication_SCORE_, true);
  else ShowItem(GUI_Indication_SCORE_, false);
}

void GUI_TopBox::callBackFunctionCrystal(ValuesIndication* v) {
  if (v && indicationCrystal && indicationCrystal->textValue)
    indicationCrystal->textValue->text = std::to_string(v->GetInt(0));
}

void GUI_TopBox::callBackFunctionCoin(ValuesIndication* v) {
  if (v && indicationCoin && indicationCoin->textValue) indicationCoin->textValue->text = std::to_string(v->GetInt(0));
}

void GUI_TopBox::SetParams() {
  if (!rc) rc = engine::EnsureRect(node());
  Library::SetAnchor(rc, AnchorPresets::HorStretchTop, 0, 0);
  Library::SetOffsetZero(rc);
  // With the anchors stretched horizontally, 0 in x means the full width of the parent, while y is
  // the bar's real height, 135.
  rc->SetSizeDelta({0, 135});
}

void GUI_TopBox::SetOpacity(float a) {
  // The base Init is called by its qualified name to obtain cg, so the bar's own Init, with its
  // subscriptions, does not run from here.
  if (!cg) ItemGUI::Init();
  cg->alpha = a;
}

void GUI_TopBox::StopAnimations() {
  // Tweens are found by their target: the sequences of Show and Hide are bound to the bar, their
  // moves to rc. Both have to go, or an older slide would keep pulling against a new one.
  engine::KillTweensOf(this);
  if (rc) engine::KillTweensOf(rc);
  engine::KillTweensOf(node());
}

namespace {
engine::TweenPtr MoveAnchoredY(engine::RectTransform* rc, float y, float duration, engine::Ease ease) {
  auto t = engine::DoFloat([rc] { return rc->anchoredPosition().y; },
                           [rc](float v) {
                             // x is read again at each step, so only y is animated and a change
                             // made to x meanwhile is kept.
                             rc->SetAnchoredPosition({rc->anchoredPosition().x, v});
                           },
                           y, duration, rc);
  t->SetEase(ease);
  return t;
}
}  // namespace

engine::SequencePtr GUI_TopBox::Show() {
  auto seq = engine::NewSequence();
  // A bar already on screen gets an empty sequence rather than null, so the result can be used
  // either way.
  if (!isOutScreen) return seq;
  StopAnimations();
  SetParams();
  // The callbacks run later, when the bar may be gone, so each asks the reference again instead of
  // capturing the bar itself.
  engine::Ref<GUI_TopBox> self(this);
  seq->AppendCallback([self] {
    if (GUI_TopBox* b = self.Get()) {
      b->SetOpacity(1);
      b->SetParams();
    }
  });
  seq->Append(MoveAnchoredY(rc, OFFSET_ANIMATION_SHOW, 0.4f, engine::Ease::InCirc));
  seq->AppendCallback([self] {
    if (GUI_TopBox* b = self.Get()) b->isOutScreen = false;
  });
  seq->SetTarget(this);
  return seq;
}

engine::SequencePtr GUI_TopBox::Hide() {
  auto seq = engine::NewSequence();
  if (isOutScreen) return seq;
  StopAnimations();
  SetParams();
  engine::Ref<GUI_TopBox> self(this);
  seq->AppendCallback([self] {
    if (GUI_TopBox* b = self.Get()) b->SetParams();
  });
  seq->Append(MoveAnchoredY(rc, OFFSET_ANIMATION_HIDE, 0.4f, engine::Ease::OutCirc));
  // The opacity drops only after the slide, so the bar stays visible on its way out. With the
  // default offset it ends at y = 200, which is more than its height of 135.
  seq->AppendCallback([self] {
    if (GUI_TopBox* b = self.Get()) {
      b->isOutScreen = true;
      b->SetOpacity(0);
    }
  });
  seq->SetTarget(this);
  return seq;
}

void GUI_TopBox::IsShowFast(bool value) {
  isOutScreen = !value;
  SetOpacity(value ? 1.0f : 0.0f);
  SetParams();
  // Comes after SetParams so that the anchoring there cannot undo it; y becomes 0 when shown and
  // 200 with the default offset when hidden.
  rc->SetAnchoredPosition(value ? engine::Vec2(0, 0) : engine::Vec2(0, OFFSET_ANIMATION_HIDE));
  isShow = value;
}

void GUI_TopBox::OnDestroy() {
  // Invoked before the subscription check, so listeners hear of the destruction even if the bar
  // never reached the model.
  eventDestroy.Invoke(this);
  if (!subscribed_) return;
  if (Model* m = gui::LiveModel()) m->eventUpdateScreen.UnsubscribeOwner(this);
  gui::StopListening(this, {&TypesIndication::INDICATION_CRYSTAL, &TypesIndication::INDICATION_COIN});
  subscribed_ = false;
}

void GUI_TopBox::ReadFields(engine::FieldReader& f) {
  // An rc left null here is filled in from the bar's own node by Init or SetParams.
  rc = f.Has("rc") ? f.ComponentRef<engine::RectTransform>("rc") : nullptr;
  TypeStyle_ = gui::ReadStyle(f, "TypeStyle");
  GUI_Indication_SCORE_ = f.ComponentRef<GUI_Indication_SCORE>("GUI_Indication_SCORE");
  listLabelGUI = f.ComponentRefList<IndicationValue>("listLabelGUI");
  listButtonCustomNew = f.ComponentRefList<ButtonCustomNew>("listButtonCustomNew");
  OFFSET_ANIMATION_HIDE = f.Float("OFFSET_ANIMATION_HIDE", OFFSET_ANIMATION_HIDE);
  OFFSET_ANIMATION_SHOW = f.Float("OFFSET_ANIMATION_SHOW", OFFSET_ANIMATION_SHOW);
  indicationCoin = f.ComponentRef<IndicationValue>("indicationCoin");
  indicationCrystal = f.ComponentRef<IndicationValue>("indicationCrystal");
  indicationCoinIcon = f.ComponentRef<IndicationValue>("indicationCoinIcon");
  indicationCrystalIcon = f.ComponentRef<IndicationValue>("indicationCrystalIcon");
  ButtonCustomNew_SoundOffOn = f.ComponentRef<ButtonCustomNew>("ButtonCustomNew_SoundOffOn");
}
