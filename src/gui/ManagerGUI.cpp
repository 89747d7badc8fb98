/*
 * Routes the game scene's windows and button presses. Init subscribes to the loader, the base
 * layer and the main layer; their presses pass through ClickButton into eventClickButtonCustom,
 * whose listener hands them to the input controller. OpenWindow turns a window type into a
 * combination of visible layers and fills first_window with a page or second_window with a dialog.
 * A back key either clicks the open dialog's dismiss button or enters the same press route. The
 * one-touch hint runs apart from this, on two sequences that are stopped before each change.
 */
#include "gui/ManagerGUI.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "gui/BackKey.h"
#include "gui/ButtonCustomNew.h"
#include "gui/DialogTexts.h"
#include "gui/GUILoader.h"
#include "gui/GuiSupport.h"
#include "gui/PortraitColumn.h"
#include "gui/WindowGUI.h"
#include "gui/layers/GUI_MANAGER_BACKGROUND.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/layers/GroupFade.h"
#include "input/InputControl.h"

using engine::Ease;

// The controller can only be looked up on an instantiated node, so a template without one is built
// first and then destroyed again. A null camera leaves the canvas with the camera it already has.
ManagerGUI* ManagerGUI::Create(engine::Camera* camera) {
  auto t = engine::Resources::Get().LoadOptional<engine::Template>(kTemplate);
  engine::Node* n = t ? engine::Instantiate(t) : nullptr;
  ManagerGUI* gui = n ? n->GetComponent<ManagerGUI>() : nullptr;
  if (!gui) {
    engine::LogError(std::string("GUI: ") + kTemplate + " is missing or has no ManagerGUI");
    if (n) n->Destroy();
    return nullptr;
  }
  if (engine::Canvas* c = n->GetComponent<engine::Canvas>(); c && camera) c->worldCamera = camera;
  return gui;
}

void ManagerGUI::Init() {
  // A second pass would subscribe the same handlers again, and one press would then be forwarded
  // twice.
  if (initDone_) return;  // the controller listens once
  initDone_ = true;
  if (GUILoader* loader = GUILoader::Q())
    loader->eventPressedButton.Subscribe(this, &ManagerGUI::ActionOnEventPressedButton);
  if (gui_manager_background) gui_manager_background->Init();
  if (gui_manager_base) {
    gui_manager_base->Init();
    gui_manager_base->eventPressedButton.Subscribe(this, &ManagerGUI::ActionOnEventPressedButton);
  }
  if (gui_manager_main) {
    gui_manager_main->Init();
    gui_manager_main->eventPressedButton.Subscribe(this, &ManagerGUI::ActionOnEventPressedButton);
  }
  if (gui_manager_popup) gui_manager_popup->Init();
  if (Model* m = gui::GameModel()) m->eventUpdateScreen.Subscribe(this, &ManagerGUI::Model_eventUpdateScreen);
  if (!inputControl) inputControl = world().FindFirst<InputControl>();
  // The listener keeps its own weak reference, taken here: a destroyed controller is skipped, but
  // assigning inputControl after Init does not redirect the presses. Set it before Init to choose
  // another one.
  engine::Ref<InputControl> input = inputControl;
  eventClickButtonCustom.Subscribe([input](ButtonCustomNew* b) {
    if (InputControl* i = input.Get()) i->ClickButton(b);
  });
}

// The slot and its dialogRecorded_ flag go together: OpenDialog gets the same pair, so both have
// to be passed wherever the dialog changes.
void ManagerGUI::CloseDialog() { GUI_MANAGER_POPUP::CloseDialog(gui_manager_popup, second_window, dialogRecorded_); }

// Types are compared by address, so t must be one of the objects held by the current
// DataGameDefines. A null type or absent data changes nothing.
void ManagerGUI::OpenWindow(TypeWindow* t) {
  DataGameDefines* d = gui::Data();
  if (!d || !t) return;
  const TypesWindows& k = d->typesWindows;
  auto background = [this](bool on) {
    if (gui_manager_background) on ? gui_manager_background->Show() : gui_manager_background->Hide();
  };
  auto main = [this](bool on) {
    if (gui_manager_main) on ? gui_manager_main->Show() : gui_manager_main->Hide();
  };

  // Full-screen pages: the backdrop is shown and the heads-up display hidden, the reverse of the
  // menu and the gameplay below.
  if (t == k.WINDOW_SHOP || t == k.WINDOW_ACHIEV) {
    background(true);
    main(false);
    GUI_MANAGER_BASE::OpenPage(gui_manager_base, first_window, t);
    // Coming back to the shop from one of its dialogs closes the dialog, as in the menu;
    // otherwise it would stay on screen with buttons that only ask for the shop again.
    CloseDialog();
  } else if (t == k.WINDOW_GAMEMENU) {
    background(false);
    main(true);
    GUI_MANAGER_BASE::ClosePage(first_window, k);
    CloseDialog();
  } else if (t == k.WINDOW_GAMEPLAY) {
    background(false);
    main(true);
    CloseDialog();
  } else if (t == k.WINDOW_LOADING) {
    background(false);
    main(false);
    CloseDialog();
  } else if (t == k.WINDOW_COIN_TO_CRYSTAL || t == k.WINDOW_CRYSTAL_TO_COIN || t == k.WINDOW_NO_COIN ||
             t == k.WINDOW_NO_CRYSTAL || t == k.WINDOW_UNLOCK_BALL || t == k.WINDOW_SELECT_BALL ||
             t == k.WINDOW_YOU_WIN || t == k.WINDOW_YOU_LOSE || t == k.WINDOW_RATE) {
    // A dialog lies over whatever is on screen, so neither the backdrop nor the heads-up display
    // is switched here. It is named only when the popup layer returned a window, with the live
    // page of the base slot, if there is one, as context.
    if (WindowGUI* w = GUI_MANAGER_POPUP::OpenDialog(gui_manager_popup, second_window, t, dialogRecorded_)) {
      gui::NameDialog(w, WindowGUI::Live(first_window), std::string());
    }
  } else {
    // A type not listed above hides the backdrop and the heads-up display but leaves both window
    // slots as they are.
    background(false);
    main(false);
  }
}

// Makes a button on a child node at the first back press and reuses it afterwards, so listeners
// receive an ordinary BUTTON_BACK press. The weak reference lets it be made anew if that button
// has been destroyed.
ButtonCustomNew* ManagerGUI::BackButton() {
  if (ButtonCustomNew* b = backButton_.Get()) return b;
  DataGameDefines* d = gui::Data();
  if (!d) return nullptr;
  auto* b = engine::Node::Create("back_key", node())->AddComponent<ButtonCustomNew>();
  b->typeButton = d->typesButtons.BUTTON_BACK;
  backButton_ = b;
  return b;
}

void ManagerGUI::Back() {
  DataGameDefines* d = gui::Data();
  // Before Init nobody listens to eventClickButtonCustom, so a back press would go nowhere.
  if (!initDone_ || !d) return;
  if (WindowGUI* dialog = WindowGUI::Live(second_window)) {
    // A dialog is closed the way its own button closes it; one without such a button
    // (a result window) leaves the decision to the round.
    if (ButtonCustomNew* dismiss = gui::DismissButton(dialog, d->typesButtons)) {
      // Clicking the button itself keeps its usual route, and the return makes one key press do
      // one thing: close the dialog without also leaving the screen beneath it.
      dismiss->EventClick();
      return;
    }
  }
  if (ButtonCustomNew* b = BackButton()) ClickButton(b);
}

void ManagerGUI::Update() {
  if (gui::BackKeyDown(engine::Input::Of(world()))) Back();
}

void ManagerGUI::SetTutorHand(bool isShow, engine::Vec2 pull) {
  if (gui_manager_main) gui_manager_main->SetTutorHand(isShow, pull);
}

void ManagerGUI::SetIndicationSteamTimes(bool isShow) {
  if (gui_manager_main) gui_manager_main->SetIndicationSteamTimes(isShow);
}

void ManagerGUI::SetIndicationCountBall(bool isShow, int count) {
  if (gui_manager_main) gui_manager_main->SetIndicationCountBall(isShow, count);
}

void ManagerGUI::Show() {
  if (gui_manager_background) gui_manager_background->Show();
  if (gui_manager_main) gui_manager_main->Show();
}

// Hides all four layers, while Show brings back only the backdrop and the heads-up display. Hide
// followed by Show therefore does not show the base and popup layers again.
void ManagerGUI::Hide() {
  if (gui_manager_background) gui_manager_background->Hide();
  if (gui_manager_base) gui_manager_base->Hide();
  if (gui_manager_main) gui_manager_main->Hide();
  if (gui_manager_popup) gui_manager_popup->Hide();
}

// Adds the group on first use, so the hint's node needs no authored one. Being const does not keep
// this from changing the node.
engine::CanvasGroup* ManagerGUI::OneTapGroup() const {
  if (!textOneTap) return nullptr;
  if (auto* g = textOneTap->GetComponent<engine::CanvasGroup>()) return g;
  return textOneTap->AddComponent<engine::CanvasGroup>();
}

void ManagerGUI::OneTap(bool value) {
  engine::CanvasGroup* group = OneTapGroup();
  if (!group) return;
  // Whatever ran before ends here, so the hint never pulses twice over.
  engine::KillAndReset(seqOneTap_);
  // Both sequences have to go: the endless pulse outlives the first one that started it. Stopping
  // a running fade-out also drops its final callback, which would otherwise deactivate a hint that
  // was just switched on again.
  engine::KillAndReset(seqOneTapPulse_);
  gui::StopGroup(group);
  seqOneTap_ = engine::NewSequence(world());
  seqOneTap_->SetTarget(group);
  if (value) {
    textOneTap->SetActive(true);
    // Up to full and down to half; then the same pulse again and again. The repeating
    // part starts where the first ends, so a restart never flashes the hint out.
    engine::Ref<ManagerGUI> self(this);
    seqOneTap_->Append(gui::FadeGroup(group, 1.0f, kOneTapPulse, Ease::OutCubic));
    seqOneTap_->Append(gui::FadeGroup(group, kOneTapLow, kOneTapPulse, Ease::InCubic));
    // Runs once, after the first rise and fall of 0.4 s each, so the loop begins at 0.8 s with the
    // opacity already at 0.5. The weak reference covers a controller destroyed in the meantime.
    seqOneTap_->AppendCallback([self, group] {
      ManagerGUI* m = self.Get();
      if (!m) return;
      auto pulse = engine::NewSequence(m->world());
      pulse->SetTarget(group);
      pulse->Append(gui::FadeGroup(group, 1.0f, kOneTapPulse, Ease::OutCubic));
      pulse->Append(gui::FadeGroup(group, kOneTapLow, kOneTapPulse, Ease::InCubic));
      pulse->SetLoops(-1);
      // Kept in a member of its own so that the next OneTap, or OnDestroy, can stop the loop.
      m->seqOneTapPulse_ = pulse;
    });
    return;
  }
  engine::Ref<engine::Node> hint(textOneTap);
  // The node stays active while it fades and is switched off only by the callback after 0.4 s;
  // deactivating it at once would cut the fade.
  seqOneTap_->Append(gui::FadeGroup(group, 0.0f, kOneTapPulse, Ease::InCubic));
  seqOneTap_->AppendCallback([hint] {
    if (engine::Node* n = hint.Get()) n->SetActive(false);
  });
}

float ManagerGUI::FitMatch(float screenWidth, float screenHeight) {
  return PortraitColumn::FitMatch(screenWidth, screenHeight);
}

// Repeated every frame, so a resized or rotated screen is followed without any event.
void ManagerGUI::LateUpdate() {
  if (!canvasScaler) return;
  const engine::Screen& s = engine::Screen::Of(world());
  canvasScaler->matchWidthOrHeight = FitMatch(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

// The sequences are stopped before the initDone_ check because OneTap works without Init. The
// subscriptions below exist only after Init, and the loader and model may outlive this object, so
// they must not keep a handler into it.
void ManagerGUI::OnDestroy() {
  engine::KillAndReset(seqOneTap_);
  engine::KillAndReset(seqOneTapPulse_);
  if (!initDone_) return;
  if (GUILoader* loader = GUILoader::Registered()) loader->eventPressedButton.UnsubscribeOwner(this);
  if (Core* c = Core::Registered(); c && c->Model) c->Model->eventUpdateScreen.UnsubscribeOwner(this);
}

void ManagerGUI::ReadFields(engine::FieldReader& f) {
  gui_manager_background = f.ComponentRef<GUI_MANAGER_BACKGROUND>("gui_manager_background");
  gui_manager_main = f.ComponentRef<GUI_MANAGER_MAIN>("gui_manager_main");
  gui_manager_base = f.ComponentRef<GUI_MANAGER_BASE>("gui_manager_base");
  gui_manager_popup = f.ComponentRef<GUI_MANAGER_POPUP>("gui_manager_popup");
  cg = f.ComponentRef<engine::CanvasGroup>("cg");
  rc = f.ComponentRef<engine::RectTransform>("rc");
  canvas = f.ComponentRef<engine::Canvas>("canvas");
  canvasScaler = f.ComponentRef<engine::CanvasScaler>("canvasScaler");
  textOneTap = f.NodeRef("textOneTap");
}
