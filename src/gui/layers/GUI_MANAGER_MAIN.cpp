/*
 * Drives the heads-up display: it fetches the in-game buttons from the loader, places them and
 * switches them by screen, and fades the ball counter, steam display and tutorial hand. Init
 * subscribes to the model's screen event, which leads to SwitchButtons, and also calls that once
 * for the screen already showing. The hand uses two sequences: seqTutor handles the opening delay
 * or the hiding, and its callback starts the endless loop in seqTutorInclude. Both must be stopped
 * before either is rebuilt.
 */
#include "gui/layers/GUI_MANAGER_MAIN.h"

#include <string>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/ButtonGameMenu.h"
#include "gui/GUILoader.h"
#include "gui/GuiSupport.h"
#include "gui/layers/GroupFade.h"

using engine::Ease;

void GUI_MANAGER_MAIN::Init() {
  InitLayer(&OrdersLayers::ORDER_GUI_MAIN);
  DataGameDefines* d = gui::Data();
  Model* m = gui::GameModel();
  // Only the drawing order is set in this case; the subscription flag stays false, so a later Init
  // can do the rest.
  if (!d || !m) return;
  if (!subscribedScreen_) {
    subscribedScreen_ = true;
    m->eventUpdateScreen.Subscribe(this, &GUI_MANAGER_MAIN::Model_eventUpdateScreen);
  }
  const TypesButtons& k = d->typesButtons;
  // Without a loader the button pointers stay as they were, and the calls below skip null ones.
  if (GUILoader* loader = GUILoader::Q()) {
    buttonGameMenuLeftBoost = loader->GetMenuGameButton(k.BUTTON_BOOST_LEFT);
    buttonGameMenuRightBoost = loader->GetMenuGameButton(k.BUTTON_BOOST_RIGHT);
    buttonGameMenuLeftAchive = loader->GetMenuGameButton(k.BUTTON_ACHIVE);
    buttonGameMenuRightShop = loader->GetMenuGameButton(k.BUTTON_SHOP);
    buttonGameMenuRightBossReplay = loader->GetMenuGameButton(k.BUTTON_REPLAY);
  }
  for (ButtonGameMenu* boost : {buttonGameMenuLeftBoost, buttonGameMenuRightBoost})
    if (boost && !boost->listBack.empty() && boost->listBack[0] && boost->listBack[0]->imageFill)
      boost->listBack[0]->imageFill->fillAmount = 1;
  SetButtonGameMenu(buttonGameMenuLeftBoost, true);
  SetButtonGameMenu(buttonGameMenuRightBoost, false);
  SetButtonGameMenu(buttonGameMenuLeftAchive, true);
  SetButtonGameMenu(buttonGameMenuRightShop, false);
  SetButtonGameMenu(buttonGameMenuRightBossReplay, false);
  if (countBallIcon)
    if (auto sprite = m->GetSpriteBallCurrent()) countBallIcon->sprite = sprite;
  // The event reports later changes only, so the current screen is applied here by hand.
  SwitchButtons(m->typeScreenCurrent());
}

void GUI_MANAGER_MAIN::SetButtonGameMenu(ButtonGameMenu* b, bool isLeft) {
  if (!b) return;
  b->node()->SetParent(node(), true);
  engine::RectTransform* r = engine::EnsureRect(b->node());
  // Both anchors sit at the middle of the parent's top edge, so a left button lands at (-430,
  // -235) and a right one at (430, -235). Several buttons share each spot, which works because
  // SwitchButtons never turns on two of the same side together.
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->SetAnchoredPosition({isLeft ? -kButtonSideX : kButtonSideX, kButtonY});
  b->node()->SetLocalScale(engine::Vec3(1));
}

void GUI_MANAGER_MAIN::SwitchButtons(TypeScreen* s) {
  DataGameDefines* d = gui::Data();
  Model* m = gui::GameModel();
  if (!d || !m || !s) return;
  const TypesScreens& sc = d->typesScreens;
  bool leftBoost, rightBoost, achive, shop, replay;
  if (s == sc.SCREEN_GAMEMENU) {
    leftBoost = rightBoost = replay = false;
    achive = shop = true;
  } else if (s == sc.SCREEN_GAMEPLAY) {
    // A boss level swaps both boosts for the replay button, which takes the right boost's place.
    const bool boss = m->current_level() == "boss";
    leftBoost = rightBoost = !boss;
    achive = shop = false;
    replay = boss;
  } else if (s == sc.SCREEN_LOADING) {
    leftBoost = rightBoost = achive = shop = replay = false;
  } else {
    return;  // other screens leave the buttons as they are
  }
  auto set = [](ButtonGameMenu* b, bool on) {
    if (b) b->IsVisible(on);
  };
  set(buttonGameMenuLeftBoost, leftBoost);
  set(buttonGameMenuRightBoost, rightBoost);
  set(buttonGameMenuLeftAchive, achive);
  set(buttonGameMenuRightShop, shop);
  set(buttonGameMenuRightBossReplay, replay);
}

void GUI_MANAGER_MAIN::SetIndicationCountBall(bool isShow, int count) {
  // The number changes only when showing, so the old count stays readable while the counter fades
  // out.
  if (isShow && count_ball_indication) count_ball_indication->text = "X" + std::to_string(count);
  if (!cg_COUNT_BALL) return;
  // A fade still running is stopped first; otherwise two would drive the same alpha when show and
  // hide follow closely.
  gui::StopGroup(cg_COUNT_BALL);
  gui::FadeGroup(cg_COUNT_BALL, isShow ? 1.0f : 0.0f, kIndicationFade, isShow ? Ease::OutCubic : Ease::InCubic);
}

void GUI_MANAGER_MAIN::SetIndicationSteamTimes(bool isShow) {
  if (!cg_STEAM_TIMES) return;
  gui::StopGroup(cg_STEAM_TIMES);
  gui::FadeGroup(cg_STEAM_TIMES, isShow ? 1.0f : 0.0f, kIndicationFade, isShow ? Ease::OutCubic : Ease::InCubic);
}

// Starts or hides the tutorial hand. The slide is stored in tutorSlide_ because the loop is built
// only after the delay: the default pull (0, -1.5) gives (0, -1), and (0, -3) would give (0, -2).
void GUI_MANAGER_MAIN::SetTutorHand(bool isShow, engine::Vec2 pull) {
  if (!cg_TUTOR_HAND) return;
  // A pull of 1.5 table units moves the hand kTutorDistance.
  tutorSlide_ = pull * (kTutorDistance / 1.5f);
  // The loop runs on its own once started, so stopping seqTutor alone would leave it moving and
  // fading the hand.
  engine::KillAndReset(seqTutorInclude);
  engine::KillAndReset(seqTutor);
  engine::Node* hand = cg_TUTOR_HAND->node();
  engine::Ref<GUI_MANAGER_MAIN> self(this);
  if (isShow) {
    hand->SetPosition({0, 0, 0});
    seqTutor = engine::NewSequence(world());
    seqTutor->SetTarget(this);
    seqTutor->AppendInterval(kTutorDelay);
    // The callback runs two seconds later, so it holds a reference that can be tested instead of a
    // bare this.
    seqTutor->AppendCallback([self] {
      if (GUI_MANAGER_MAIN* m = self.Get()) m->BuildTutorLoop();
    });
    return;
  }
  engine::Ref<engine::Node> handRef(hand);
  seqTutor = engine::NewSequence(world());
  seqTutor->SetTarget(this);
  // The hand fades out where it is and returns to its rest only afterwards, so the jump back isn't
  // seen.
  seqTutor->Append(gui::FadeGroup(cg_TUTOR_HAND, 0.0f, kTutorHideFade, Ease::InCubic));
  seqTutor->AppendCallback([handRef] {
    if (engine::Node* h = handRef.Get()) h->SetPosition({0, 0, 0});
  });
}

void GUI_MANAGER_MAIN::BuildTutorLoop() {
  if (!cg_TUTOR_HAND || cg_TUTOR_HAND->IsDestroyPending()) return;
  engine::Node* hand = cg_TUTOR_HAND->node();
  // Only the inner sequence is stopped here: this method is called from seqTutor's own callback.
  engine::KillAndReset(seqTutorInclude);
  seqTutorInclude = engine::NewSequence(world());
  seqTutorInclude->SetTarget(this);
  engine::TweenPtr slide = engine::DoMove(hand, {tutorSlide_.x, tutorSlide_.y, 0}, kTutorSlide);
  slide->SetEase(Ease::Linear);
  // One round lasts 1.3 s: the hand slides from 0 to 0.9 while fading in until 0.2 and out from
  // 0.7 to 0.9, returns unseen until 1.0, then rests for 0.3.
  seqTutorInclude->Append(slide);
  seqTutorInclude->Join(gui::FadeGroup(cg_TUTOR_HAND, 1.0f, kTutorFadeIn, Ease::OutCubic));
  // Insert places the fade at an absolute time, so kTutorFadeOutAt plus kTutorFadeOut should stay
  // within kTutorSlide, or the hand is still visible on its way back.
  seqTutorInclude->Insert(kTutorFadeOutAt, gui::FadeGroup(cg_TUTOR_HAND, 0.0f, kTutorFadeOut, Ease::InCubic));
  engine::TweenPtr back = engine::DoMove(hand, {0, 0, 0}, kTutorReturn);
  back->SetEase(Ease::Linear);
  seqTutorInclude->Append(back);
  seqTutorInclude->AppendInterval(kTutorPause);
  // -1 repeats the round without end, until SetTutorHand or OnDestroy stops it.
  seqTutorInclude->SetLoops(-1);
}

void GUI_MANAGER_MAIN::Show() {
  if (cg) cg->alpha = 1;
}

void GUI_MANAGER_MAIN::Hide() {
  if (cg) cg->alpha = 0;
}

void GUI_MANAGER_MAIN::OnDestroy() {
  // The sequences act on this layer's hand, so they are stopped before the early return below,
  // whether or not the layer ever subscribed.
  engine::KillAndReset(seqTutorInclude);
  engine::KillAndReset(seqTutor);
  if (!subscribedScreen_) return;
  if (Core* c = Core::Registered(); c && c->Model) c->Model->eventUpdateScreen.UnsubscribeOwner(this);
}

void GUI_MANAGER_MAIN::ReadFields(engine::FieldReader& f) {
  GuiLayer::ReadFields(f);
  cg_STEAM_TIMES = f.ComponentRef<engine::CanvasGroup>("cg_STEAM_TIMES");
  cg_COUNT_BALL = f.ComponentRef<engine::CanvasGroup>("cg_COUNT_BALL");
  cg_TUTOR_HAND = f.ComponentRef<engine::CanvasGroup>("cg_TUTOR_HAND");
  count_ball_indication = f.ComponentRef<engine::Text>("count_ball_indication");
  countBallIcon = f.ComponentRef<engine::UIImage>("countBallIcon");
}
