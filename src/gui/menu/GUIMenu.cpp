/*
 * Runs the main menu: it waits for the level progress sprites, then shows either the style menu or
 * the level menu, depending on the screen the model holds at start. Presses from the loader, the
 * base layer and both menus come together in ActionOnEventPressedButton, which changes the model's
 * screen, opens or closes pages and dialogs, or leaves for the game scene. The back key joins the
 * same path. Pages sit in first_window and dialogs in second_window, while the model's lastScreen
 * tells where a closed dialog leads. isBlockButtons holds presses back while a menu is swapped or
 * a level loads.
 */
#include "gui/menu/GUIMenu.h"

#include <SDL2/SDL.h>

#include <optional>

#include "achievements/AchievementsManager.h"
#include "content/ObjectLoader.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/Shop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "gui/BackKey.h"
#include "gui/ButtonCustomNew.h"
#include "gui/DialogTexts.h"
#include "gui/ButtonStyleSwitch.h"
#include "gui/GUILoader.h"
#include "gui/GUI_Loader.h"
#include "gui/GUI_Window_Dialog.h"
#include "gui/GuiSupport.h"
#include "gui/WindowGUI.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/levels/MenuLevels.h"
#include "gui/levels/MenuStyles.h"
#include "gui/shop/GUIRoulette.h"
#include "services/WebPages.h"
#include "services/AdMob.h"

namespace {

void Click() { SoundManager::Play(&SoundManager::click); }

// A style menu authored without its menu component: the controller listens to its
// buttons itself.
void ListenToButtons(engine::Node* root, GUIMenu* menu) {
  if (!root) return;
  if (auto* b = root->GetComponent<ButtonCustomNew>())
    b->eventPressed.Subscribe(menu, &GUIMenu::ActionOnEventPressedButton);
  // Buttons nested at any depth are reached, also those below another button.
  for (const auto& c : root->children()) ListenToButtons(c.get(), menu);
}

}  // namespace

// ---- start-up ----

void GUIMenu::Start() {
  SDL_DisableScreenSaver();  // the device stays awake
  const engine::Screen& screen = engine::Screen::Of(world());
  // The band is 9% of the screen height, converted to a layout 1080 units wide: a 1440 x 2560
  // screen gives 1080 / 1440 * 2560 * 0.09 = 172.8 units. The width test also prevents a division
  // by zero.
  if (areaBottomADS_menuLevels && screen.width() > 0)
    areaBottomADS_menuLevels->preferredHeight =
        1080.0f / static_cast<float>(screen.width()) * static_cast<float>(screen.height()) * 0.09f;
  if (areaTopBox_menuLevels) areaTopBox_menuLevels->preferredHeight = kTopBoxBandHeight;
  if (Core* core = Core::Q()) core->Init();
  if (GUILoader* loader = GUILoader::Q())
    loader->eventPressedButton.Subscribe(this, &GUIMenu::ActionOnEventPressedButton);
  // The two routines run side by side: Init starts the sprite loading and waits for it, while
  // UpdateLoader reads the loader's counters to move the bar.
  StartRoutine(Init());
  StartRoutine(UpdateLoader());
}

engine::Routine GUIMenu::Init() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) co_return;
  const TypesScreens& s = d->typesScreens;
  TypeScreen* now = m->typeScreenCurrent();
  // A game or loading screen still held by the model means the player comes back from a level. The
  // answer is taken before the screen is changed below, and it later selects the level menu of the
  // current style instead of the style menu.
  const bool fromGame = now == s.SCREEN_GAMEPLAY || now == s.SCREEN_GAMEMENU || now == s.SCREEN_LOADING;
  if (!fromGame) m->typeScreenCurrent(s.SCREEN_SELECT_STYLE);
  co_await engine::NextFrame();

  ObjectLoader* objects = ObjectLoader::Q();
  // The flag decides, not the end of the routine: a load that ends without setting it is started
  // again on the next frame.
  while (objects && !objects->isInitSpritesLevelProgressDone) {
    co_await engine::NextFrame();
    engine::RoutineHandle load = objects->StartInitSpritesLevelProgress();
    co_await load;
  }
  co_await engine::NextFrame();

  if (fromGame) {
    engine::Log("gui_Loader.IsShow = false;");
    if (gui_Loader) gui_Loader->IsShow(false);
    SwitchButtons(m->typeScreenCurrent());
    // Waiting for the whole of SetStyle means the level menu exists and presses are released
    // before the layers below are set up.
    co_await SetStyle(m->current_style());
  } else {
    SwitchButtons(m->typeScreenCurrent());
    LoadMenuStyle();
    engine::Log("gui_Loader.IsShow = false;");
    co_await engine::NextFrame();
    if (gui_Loader) gui_Loader->IsShow(false);
    co_await engine::NextFrame();
  }

  if (gui_manager_popup) gui_manager_popup->Init();
  if (gui_manager_base) {
    gui_manager_base->Init();
    gui_manager_base->eventPressedButton.Subscribe(this, &GUIMenu::ActionOnEventPressedButton);
  }
  // This listener is added after the first menu is up, so the screen changes made earlier in this
  // routine do not reach it.
  m->eventUpdateScreen.Subscribe(this, &GUIMenu::Model_eventUpdateScreen);
  co_await engine::NextFrame();
  // Until this is set, Back() ignores the back key, so a half-built menu cannot be left.
  initDone_ = true;
}

engine::Routine GUIMenu::UpdateLoader() {
  co_await engine::NextFrame();
  ObjectLoader* objects = ObjectLoader::Q();
  while (objects && !objects->isInitSpritesLevelProgressDone) {
    // A count of 0 means there is no total to divide by yet, so the bar is left alone. With 30 of
    // 120 items done it shows 0.25.
    if (gui_Loader && objects->countInitSpritesLevelProgressItems > 0)
      gui_Loader->SetValue(static_cast<float>(objects->currentInitSpritesLevelProgressItems) /
                           static_cast<float>(objects->countInitSpritesLevelProgressItems));
    co_await engine::NextFrame();
  }
  // The last frame's count is shown too: the bar ends full.
  if (gui_Loader && objects && objects->countInitSpritesLevelProgressItems > 0)
    gui_Loader->SetValue(static_cast<float>(objects->currentInitSpritesLevelProgressItems) /
                         static_cast<float>(objects->countInitSpritesLevelProgressItems));
}

// ---- the two menus ----

engine::Node* GUIMenu::MakeMenu(const std::shared_ptr<engine::Template>& t, const char* path) {
  // A template assigned to the menu wins over the one at the path. The result is null when neither
  // can be made, and callers must check for that.
  std::shared_ptr<engine::Template> use = t;
  if (!use) use = engine::Resources::Get().LoadOptional<engine::Template>(path);
  engine::Node* n = use ? engine::Instantiate(use) : nullptr;
  if (!n) engine::LogError(std::string("menu: ") + path + " is missing");
  return n;
}

void GUIMenu::PlaceContent(engine::Node* menu) {
  if (!menu) return;
  // The parent is set before the offsets are zeroed, because offsets are relative to the parent's
  // rect.
  if (areaContent_menuLevels) Library::SetParentPrototype(menu, areaContent_menuLevels->node());
  if (engine::RectTransform* r = menu->GetComponent<engine::RectTransform>()) Library::SetOffsetZero(r);
}

void GUIMenu::AskInterstitial() {
  Model* m = gui::GameModel();
  // No interstitial is asked for while the model's flag is set; LoadSceneGame clears the flag when
  // the player leaves for a level.
  if (AdMob::Instance && m && !m->isTolkiVoshliEpt) AdMob::Instance->ShowInterstitialBanner();
}

void GUIMenu::LoadMenuStyle() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (m && d) m->typeScreenCurrent(d->typesScreens.SCREEN_SELECT_STYLE);
  AskInterstitial();
  engine::Node* n = MakeMenu(menuStylesTemplate, kStyleMenuTemplate);
  if (!n) return;
  PlaceContent(n);
  // The node is remembered apart from its MenuStyles component, so UnloadMenuStyle can also remove
  // a menu that has no such component.
  styleMenuNode_ = n;
  if (MenuStyles* menu = n->GetComponent<MenuStyles>()) {
    menuStyles = menu;
    menu->eventPressedButton.Subscribe(this, &GUIMenu::ActionOnEventPressedButton);
    return;
  }
  ListenToButtons(n, this);
}

// Safe to call without a style menu: it then returns at once. Both references are emptied before
// Destroy, so a second call does nothing even if the node takes time to go.
void GUIMenu::UnloadMenuStyle() {
  engine::Node* n = styleMenuNode_.Get();
  if (!n) return;
  if (MenuStyles* menu = menuStyles.Get()) menu->eventPressedButton.UnsubscribeOwner(this);
  menuStyles.Reset();
  styleMenuNode_.Reset();
  n->Destroy();
}

void GUIMenu::UnloadMenuLevels() {
  engine::Node* n = levelMenuNode_.Get();
  if (!n) return;
  // The level menu is unhooked and marked as going before its node is destroyed, so no press from
  // it reaches this controller in between.
  if (MenuLevels* menu = menuLevels.Get()) {
    menu->eventPressedButton.UnsubscribeOwner(this);
    menu->isStartDestroy = true;
  }
  menuLevels.Reset();
  levelMenuNode_.Reset();
  n->Destroy();
}

// Replaces the level menu with that of the given style. The name is taken by value because the
// routine outlives the caller's string. Presses are ignored from the first line until shortly
// after the new menu is placed, so a second tap cannot start another swap.
engine::Routine GUIMenu::SetStyle(std::string style) {
  isBlockButtons = true;
  co_await engine::EndOfFrame();
  UnloadMenuLevels();
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (m && d) {
    // The style has to be set before the rest: the current level belongs to it, and SetBack below
    // picks the background by it.
    m->current_style(style);
    // The style's current level; its 21st entry is the boss level.
    m->InitCurrentLevel();
    m->typeScreenCurrent(d->typesScreens.SCREEN_SELECT_LEVELS);
  }
  engine::Node* n = MakeMenu(menuLevelsTemplate, kLevelMenuTemplate);
  SetBack(false);
  if (n) {
    PlaceContent(n);
    levelMenuNode_ = n;
  }
  AskInterstitial();
  if (MenuLevels* menu = n ? n->GetComponent<MenuLevels>() : nullptr) {
    menuLevels = menu;
    menu->eventPressedButton.Subscribe(this, &GUIMenu::ActionOnEventPressedButton);
  }
  if (gui_manager_base) gui_manager_base->SetTopBoxActual();
  co_await engine::EndOfFrame();
  // The short extra wait keeps presses blocked a little past the frame in which the menu appeared.
  co_await engine::Seconds(0.1);
  isBlockButtons = false;
}

// ---- background and content ----

void GUIMenu::SwitchButtons(TypeScreen* s) {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) return;
  const TypesScreens& k = d->typesScreens;
  // True selects the wood background shared by the shop, the gifts and the style menu. A dialog
  // over the shop or the gifts keeps it: for SCREEN_NO_COIN with lastScreen SCREEN_SHOP the last
  // branch gives true. The level screen gets its style's own background whatever came before.
  bool flag = false;
  if (s == k.SCREEN_LOADING) flag = false;
  else if (s == k.SCREEN_SHOP || s == k.SCREEN_SELECT_STYLE || s == k.SCREEN_ACHIVE_GIFT) flag = true;
  else flag = s != k.SCREEN_SELECT_LEVELS && (m->lastScreen == k.SCREEN_ACHIVE_GIFT || m->lastScreen == k.SCREEN_SHOP);
  SetBack(flag);
}

void GUIMenu::SetBack(bool isBackShopAchive) {
  if (!back) return;
  // The shared background ignores the current style; otherwise the style's name decides, and an
  // unknown or empty name clears the sprite.
  if (isBackShopAchive) {
    back->sprite = spriteBack_wood;
    return;
  }
  Model* m = gui::GameModel();
  const std::string style = m ? m->current_style() : std::string();
  if (style == "wood") back->sprite = spriteBack_wood;
  else if (style == "steam") back->sprite = spriteBack_steam;
  else if (style == "neon") back->sprite = spriteBack_neon;
  else back->sprite = nullptr;
}

// Transparency alone would leave invisible buttons pressable, so raycasts and interaction are
// switched with it. The flag is recorded even when there is no canvas group.
void GUIMenu::IsVisibleContentent(bool value) {
  if (cg_CONTENT) {
    cg_CONTENT->alpha = value ? 1.0f : 0.0f;
    cg_CONTENT->blocksRaycasts = value;
    cg_CONTENT->interactable = value;
  }
  _isVisibleContentent = value;
}

void GUIMenu::SetVisibleButtonsStyle(bool isVisible) {
  for (ButtonStyleSwitch* b : {buttonLeftStyle, buttonRightStyle, buttonCenterStyle})
    if (b) b->IsVisible(isVisible);
}

void GUIMenu::SetButtonStyleSwitch(ButtonStyleSwitch* b) {
  if (!b || !area_styles_button) return;
  b->node()->SetParent(area_styles_button->node(), true);
  // Position and scale are set after the move, since both are relative to the new parent.
  if (auto* r = b->node()->GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({0, 0});
  b->node()->SetLocalScale({1, 1, 1});
}

// ---- windows ----

void GUIMenu::CloseDialog() { GUI_MANAGER_POPUP::CloseDialog(gui_manager_popup, second_window, dialogRecorded_); }

// Windows fall into three groups: the plain menu, which closes page and dialog; dialogs, which
// open over whatever is there; and pages, which hide the menu content and close an open dialog.
// Any other window type changes nothing here.
void GUIMenu::OpenWindow(TypeWindow* t) {
  DataGameDefines* d = gui::Data();
  if (!d || !t) return;
  const TypesWindows& k = d->typesWindows;
  if (t == k.WINDOW_SELECT_WINDOW) {
    // Opening a page is what hides the content, so it is brought back only when a page is really
    // open, and before that page is closed.
    if (WindowGUI::Live(first_window)) IsVisibleContentent(true);
    GUI_MANAGER_BASE::ClosePage(first_window, k);
    CloseDialog();
  } else if (t == k.WINDOW_UNLOCK_LEVEL || t == k.WINDOW_CRYSTAL_TO_COIN || t == k.WINDOW_COIN_TO_CRYSTAL ||
             t == k.WINDOW_NO_COIN || t == k.WINDOW_NO_CRYSTAL || t == k.WINDOW_RATE || t == k.WINDOW_UNLOCK_BALL ||
             t == k.WINDOW_SELECT_BALL || t == k.WINDOW_WATCH_REWARDS) {
    if (WindowGUI* w = GUI_MANAGER_POPUP::OpenDialog(gui_manager_popup, second_window, t, dialogRecorded_)) {
      // The dialog's texts depend on whether it lies over a page and on the level pressed last, so
      // both are handed over.
      gui::NameDialog(w, WindowGUI::Live(first_window), currentLevelButton);
    }
  } else if (t == k.WINDOW_SHOP || t == k.WINDOW_ACHIEV) {
    IsVisibleContentent(false);
    GUI_MANAGER_BASE::OpenPage(gui_manager_base, first_window, t);
    CloseDialog();
  }
}

void GUIMenu::ScreenAndWindow(TypeScreen* s, TypeWindow* w) {
  if (Model* m = gui::GameModel()) m->typeScreenCurrent(s);
  OpenWindow(w);
}

void GUIMenu::TO_SELECT_WINDOW() {
  DataGameDefines* d = gui::Data();
  if (d) ScreenAndWindow(d->typesScreens.SCREEN_SELECT_LEVELS, d->typesWindows.WINDOW_SELECT_WINDOW);
}

void GUIMenu::TO_SHOP() {
  DataGameDefines* d = gui::Data();
  if (d) ScreenAndWindow(d->typesScreens.SCREEN_SHOP, d->typesWindows.WINDOW_SHOP);
}

// Leaves a dialog for the place it was opened from, judged by lastScreen: the shop is opened
// again, the style menu only loses the dialog, and anything else ends at the level menu with page
// and dialog closed.
void GUIMenu::GoBack() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (m && d && m->lastScreen == d->typesScreens.SCREEN_SHOP) {
    TO_SHOP();
  } else if (m && d && m->lastScreen == d->typesScreens.SCREEN_SELECT_STYLE) {
    // A dialog opened over the style menu returns to it.
    m->typeScreenCurrent(d->typesScreens.SCREEN_SELECT_STYLE);
    CloseDialog();
  } else {
    TO_SELECT_WINDOW();
  }
}

// ---- the back key ----

void GUIMenu::PressKind(TypeButton* kind) {
  // A key press has no button of its own, so one is made on first use, kept, and given the wanted
  // kind each time. It then takes the same path as a real press, including the blocking test.
  ButtonCustomNew* b = backButton_.Get();
  if (!b) {
    b = engine::Node::Create("back_key", node())->AddComponent<ButtonCustomNew>();
    backButton_ = b;
  }
  b->typeButton = kind;
  ActionOnEventPressedButton(b);
}

void GUIMenu::Back() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!initDone_ || isBlockButtons || !m || !d) return;
  // An open dialog is dealt with first, before the page or menu under it. Its own dismiss button
  // is clicked if it has one, so the key does what that button does.
  if (WindowGUI* dialog = WindowGUI::Live(second_window)) {
    if (ButtonCustomNew* dismiss = gui::DismissButton(dialog, d->typesButtons)) dismiss->EventClick();
    else GoBack();
    return;
  }
  const TypesScreens& s = d->typesScreens;
  // With no dialog, the shop and gift pages lead back to the levels, and the levels to the style
  // menu. On the style menu itself the key does nothing.
  TypeScreen* screen = m->typeScreenCurrent();
  if (screen == s.SCREEN_SHOP || screen == s.SCREEN_ACHIVE_GIFT) PressKind(d->typesButtons.BUTTON_BACK);
  else if (screen == s.SCREEN_SELECT_LEVELS) PressKind(d->typesButtons.BUTTON_TO_LEVELS);
}

void GUIMenu::Update() {
  if (gui::BackKeyDown(engine::Input::Of(world()))) Back();
}

// ---- leaving for a level ----

void GUIMenu::LoadSceneGame() {
  if (Model* m = gui::GameModel()) m->isTolkiVoshliEpt = false;
  if (gui_Loader) {
    // The bar is reset before the overlay is shown, so it does not appear with the fill left from
    // an earlier load.
    gui_Loader->SetStartValue();
    gui_Loader->IsShow(true);
  }
  loadingGame_ = true;
  StartRoutine(LoadNewLevel());
}

engine::Routine GUIMenu::LoadNewLevel() {
  co_await engine::NextFrame();
  DataGameDefines* d = gui::Data();
  const std::string name = d ? d->STR_NAME_GAME_SCENE : std::string("GAME_SCENE");
  auto& scenes = world().Service<engine::SceneManager>();
  std::shared_ptr<engine::SceneLoad> op = scenes.LoadSceneAsync(name);
  // Progress is shown until the load ends either way. After a success nothing is undone here: the
  // overlay stays up and presses stay blocked while the new scene takes over.
  while (op && !op->isDone() && !op->failed()) {
    if (gui_Loader) gui_Loader->SetValue(op->progress());
    co_await engine::NextFrame();
  }
  if (!op || op->failed()) {
    // Nothing to go to: the menu stays usable instead of hiding behind the overlay.
    engine::LogError("menu: could not load scene \"" + name + "\"");
    if (gui_Loader) gui_Loader->IsShow(false);
    loadingGame_ = false;
    isBlockButtons = false;
  }
}

// ---- presses ----

ValuesIndication* GUIMenu::LevelStates() const {
  Model* m = gui::GameModel();
  return m ? shop::LevelStates(*m) : nullptr;
}

void GUIMenu::MarkRated() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  ValuesIndication* rate = m && d ? m->GetValuesIndication(d->typesIndication.INDICATION_RATE) : nullptr;
  // A rating already marked returns here, so the achievement is not set again.
  if (!rate || rate->GetBool(0)) return;
  AchievementsManager::SetLevel("secret_2_5starrate", 1);
  rate->SetValue(true, 0);
}

// The order of the tests matters. Style names come first, whatever the button's kind; special
// cases of a kind stand before its general case; and a button that matched nothing is tried as a
// level, but only on the level screen.
void GUIMenu::ActionOnEventPressedButton(ButtonCustomNew* b) {
  if (isBlockButtons || !b) return;
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) return;
  const TypesButtons& k = d->typesButtons;
  const TypesScreens& s = d->typesScreens;
  const TypesWindows& w = d->typesWindows;
  const TypesIndication& t = d->typesIndication;
  TypeButton* kind = b->typeButton;
  TypeScreen* screen = m->typeScreenCurrent();
  const std::string name = b->Name;

  if (name == "wood" || name == "steam" || name == "neon") {
    UnloadMenuStyle();
    StartRoutine(SetStyle(name));
  } else if (kind == k.BUTTON_TO_LEVELS) {
    // Unlike the way into a style, this swap is done at once, without a routine or a block on
    // presses.
    UnloadMenuLevels();
    LoadMenuStyle();
  } else if (kind == k.BUTTON_SOUND) {
    Click();
    if (ValuesIndication* v = m->GetValuesIndication(t.INDICATION_SOUND)) v->SetValue(!v->GetBool(0), 0);
  } else if (kind == k.BUTTON_YES) {
    Click();
    // The screen tells Confirm what is being agreed to, and the cursor tells it which ball. An
    // exchange that was refused leaves the dialog in the same way as one that went through.
    switch (shop::Confirm(*m, screen, CURSOR_SHOP_ITEM_BALL_INT)) {
      case shop::Confirmed::Exchanged:
      case shop::Confirmed::Refused: GoBack(); break;  // back to the level or shop it came from
      case shop::Confirmed::BallSelected: TO_SHOP(); break;
      case shop::Confirmed::Nothing: break;
    }
  } else if (kind == k.BUTTON_NO) {
    Click();
    if (screen == s.SCREEN_WINDOW_UNLOCK_LEVEL) TO_SELECT_WINDOW();
    else if (screen == s.SCREEN_CRYSTAL_TO_COIN || screen == s.SCREEN_COIN_TO_CRYSTAL) GoBack();
    else if (screen == s.SCREEN_SELECT_BALL || screen == s.SCREEN_WINDOW_UNLOCK_BALL) TO_SHOP();
  } else if (kind == k.BUTTON_CHEST) {
    Click();
    OpenWindow(w.WINDOW_WATCH_REWARDS);  // the gifts: daily box, roulette, star box, a video
  } else if (kind == k.BUTTON_SPIN) {
    if (WindowGUI* dialog = WindowGUI::Live(second_window))
      if (GUIRoulette* wheel = dialog->node()->GetComponentInChildren<GUIRoulette>()) wheel->Spin();
  } else if (kind == k.BUTTON_OK && WindowGUI::Live(second_window) &&
             second_window->typeWindow == w.WINDOW_WATCH_REWARDS) {
    // BUTTON_CHEST opens this dialog without changing the model's screen, so closing it is enough;
    // the screen tests of the general BUTTON_OK case would judge by the screen beneath it.
    Click();
    CloseDialog();
  } else if (kind == k.BUTTON_OK) {
    Click();
    if (screen == s.SCREEN_NO_COIN || screen == s.SCREEN_NO_CRYSTAL) {
      GoBack();
    } else if (screen == s.SCREEN_WINDOW_RATE) {
      // The previous screen is read before any screen change below, which could alter lastScreen.
      TypeScreen* previous = m->lastScreen;
      if (previous == s.SCREEN_GAMEMENU || previous == s.SCREEN_GAMEPLAY) ScreenAndWindow(previous, w.WINDOW_GAMEMENU);
      else GoBack();  // the rating dialog opened in the menu closes too
      // "wait" is stored only when the player has not rated and no text is there yet, so neither a
      // rating nor an earlier note is overwritten.
      if (ValuesIndication* rate = m->GetValuesIndication(t.INDICATION_RATE))
        if (!rate->GetBool(0) && rate->GetString(0).empty()) rate->SetValue(std::string("wait"), 0);
    }
  } else if (kind == k.BUTTON_BACK) {
    Click();
    if (screen == s.SCREEN_SHOP || screen == s.SCREEN_ACHIVE_GIFT)
      ScreenAndWindow(s.SCREEN_SELECT_LEVELS, w.WINDOW_SELECT_WINDOW);
  } else if (kind == k.BUTTON_COIN_TO_CRYSTAL) {
    Click();
    // The check only chooses between the offer and the refusal dialog; the exchange itself waits
    // for BUTTON_YES.
    if (m->CheckUseCoin(1000)) ScreenAndWindow(s.SCREEN_COIN_TO_CRYSTAL, w.WINDOW_COIN_TO_CRYSTAL);
    else ScreenAndWindow(s.SCREEN_NO_COIN, w.WINDOW_NO_COIN);
  } else if (kind == k.BUTTON_CRYSTAL_TO_COIN) {
    Click();
    if (m->CheckUseCrystal(1)) ScreenAndWindow(s.SCREEN_CRYSTAL_TO_COIN, w.WINDOW_CRYSTAL_TO_COIN);
    else ScreenAndWindow(s.SCREEN_NO_CRYSTAL, w.WINDOW_NO_CRYSTAL);
  } else if (kind == k.BUTTON_SHOW_ADS) {
    Click();
    ValuesIndication* ads = m->GetValuesIndication(t.INDICATION_TIMER_ADS);
    // While the ads timer's value is true the press gives its click and nothing else.
    if (ads && ads->GetBool(0)) return;
    if (screen == s.SCREEN_NO_COIN) GoBack();  // the dialog that offered the video closes
    m->ShowRewardVideo200Coin();
  } else if (kind == k.BUTTON_SHOP_BALL) {
    PressShopBall(b);
  } else if (kind == k.BUTTON_UNLOCK) {
    Click();
    PressUnlock();
  } else if (kind == k.BUTTON_ACHIVE) {
    // Only a waiting "notification" becomes "done"; any other state is left as it is.
    if (ValuesIndication* v = m->GetValuesIndication(t.INDICATION_BUTTON_ACHIVE))
      if (v->GetString(0) == "notification") v->SetValue(std::string("done"), 0);
    m->typeScreenCurrent(s.SCREEN_ACHIVE_GIFT);
    Click();
    OpenWindow(w.WINDOW_ACHIEV);
  } else if (kind == k.BUTTON_SHOP) {
    m->typeScreenCurrent(s.SCREEN_SHOP);
    Click();
    OpenWindow(w.WINDOW_SHOP);
  } else if (kind == k.BUTTON_RATE && name == "window") {
    // Buttons of this kind named "window" open the rating dialog. This case must stay ahead of the
    // next one, which marks the game as rated and opens its page.
    Click();
    ScreenAndWindow(s.SCREEN_WINDOW_RATE, w.WINDOW_RATE);  // the menu's entry to the rating dialog
  } else if (kind == k.BUTTON_RATE) {
    MarkRated();
    if (screen == s.SCREEN_WINDOW_RATE) GoBack();
    web_pages::Open(d->ANDROID_URL);
  } else if (kind == k.BUTTON_RATE_STAR) {
    // Star buttons count from 0, so the one named "3" lights 4 stars. A name that is not a number
    // lights none, but the rating is still marked below.
    if (auto* dialog = dynamic_cast<GUI_Window_Dialog*>(WindowGUI::Live(second_window)))
      if (std::optional<int> star = shop::NumberOf(name)) dialog->ShowStars(*star + 1);
    MarkRated();
    const std::string url = d->ANDROID_URL;
    // The routine runs on after this statement, when the lambda object is gone, so it captures
    // nothing: the address and the reference are parameters, which the routine keeps itself. The
    // reference is asked again after the wait because the menu may have been destroyed by then.
    engine::Ref<GUIMenu> self(this);
    StartRoutine([](std::string address, engine::Ref<GUIMenu> menu) -> engine::Routine {
      co_await engine::Seconds(0.5);
      GUIMenu* g = menu.Get();
      DataGameDefines* data = gui::Data();
      Model* model = gui::GameModel();
      // The half second leaves the stars visible. The dialog is closed only if the rating screen
      // is still current, since the player may have left it meanwhile.
      if (g && data && model && model->typeScreenCurrent() == data->typesScreens.SCREEN_WINDOW_RATE) g->GoBack();
      web_pages::Open(address);
    }(url, self));
  } else if (kind == k.BUTTON_MORE) {
    gui::OpenStudioPage(*d);
  } else if (kind == k.BUTTON_PRIVACE) {
    gui::OpenPrivacyPolicy(*d);
  } else if (screen == s.SCREEN_SELECT_LEVELS) {
    PressLevel(b);
  }
}

// Ball buttons are named from 1 and the shop counts from 0, so "3" gives cursor 2. The cursor
// outlives the press: the later BUTTON_YES or BUTTON_UNLOCK reads it to know which ball is meant.
// An offer without a window opens nothing.
void GUIMenu::PressShopBall(ButtonCustomNew* b) {
  Model* m = gui::GameModel();
  std::optional<int> number = shop::NumberOf(b->Name);
  if (!m || !number) return;
  CURSOR_SHOP_ITEM_BALL_STR = b->Name;
  CURSOR_SHOP_ITEM_BALL_INT = *number - 1;
  const shop::Offer offer = shop::PressBall(*m, CURSOR_SHOP_ITEM_BALL_INT);
  if (offer.window) ScreenAndWindow(offer.screen, offer.window);
}

// One button kind serves both unlock dialogs, so the current screen tells a ball from a level. The
// level is the one PressLevel stored last. A purchase that fails leaves the dialog open.
void GUIMenu::PressUnlock() {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) return;
  if (m->typeScreenCurrent() == d->typesScreens.SCREEN_WINDOW_UNLOCK_BALL) {
    if (shop::BuyBall(*m, CURSOR_SHOP_ITEM_BALL_INT)) TO_SHOP();
    return;
  }
  if (shop::UnlockLevel(*m, currentLevelButton)) TO_SELECT_WINDOW();
}

void GUIMenu::PressLevel(ButtonCustomNew* b) {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) return;
  int entry = 20;  // the boss's entry in the style's level states
  if (b->Name != "boss") {
    const TypesButtons& k = d->typesButtons;
    TypeButton* kind = b->typeButton;
    // Style switch buttons can be pressed on the level screen too, but they are not levels.
    if (kind && (kind == k.BUTTON_LEFT_STYLE || kind == k.BUTTON_CENTER_STYLE || kind == k.BUTTON_RIGHT_STYLE)) return;
    std::optional<int> number = shop::NumberOf(b->Name);
    if (!number || *number < 1 || *number > 20) return;  // not a level button
    // Level names count from 1 and the states from 0: "7" reads entry 6, and "20" reads entry 19,
    // just below the boss.
    entry = *number - 1;
  }
  // Stored before the branch, because the unlock dialog's texts and a later BUTTON_UNLOCK both
  // refer to this level.
  currentLevelButton = b->Name;
  Click();
  ValuesIndication* states = LevelStates();
  // Any state other than "open", and missing states as well, lead to the offer, so a level is
  // never started on doubt.
  if (states && states->GetString(entry) == "open") PlayLevel(*m, *d, b->Name);
  else OfferLockedLevel(*m, *d, b->Name);
}

void GUIMenu::PlayLevel(Model& m, DataGameDefines& d, const std::string& level) {
  // Blocked here and released in LoadNewLevel only if the load fails, so a second press cannot
  // start another load.
  isBlockButtons = true;
  m.current_level(level);
  // The boss and a steam level are played with one ball; the others with the full count.
  if (ValuesIndication* counter = m.GetValuesIndication(d.typesIndication.INDICATION_COUNTER_BALL)) {
    if (level == "boss" || m.current_style() == "steam") counter->SetValue(1, 0);
    else counter->RecoveryValue(0, 0);
  }
  LoadSceneGame();
}

void GUIMenu::OfferLockedLevel(Model& m, DataGameDefines& d, const std::string& level) {
  const TypesScreens& s = d.typesScreens;
  const TypesWindows& w = d.typesWindows;
  // The first case that fits wins. A level that can be paid for gets the unlock dialog. Otherwise
  // the boss reports missing crystals, while a numbered level offers to turn a crystal into coins
  // if there is one, and reports missing coins if not.
  if (shop::CanUnlockLevel(m, level)) ScreenAndWindow(s.SCREEN_WINDOW_UNLOCK_LEVEL, w.WINDOW_UNLOCK_LEVEL);
  else if (level == "boss") ScreenAndWindow(s.SCREEN_NO_CRYSTAL, w.WINDOW_NO_CRYSTAL);
  else if (m.CheckUseCrystal(1)) ScreenAndWindow(s.SCREEN_CRYSTAL_TO_COIN, w.WINDOW_CRYSTAL_TO_COIN);
  else ScreenAndWindow(s.SCREEN_NO_COIN, w.WINDOW_NO_COIN);
}

// ---- life ----

void GUIMenu::OnDestroy() {
  // The loader and the model can outlive this menu, so its listeners are taken off both; left
  // there, a later event would call a destroyed object.
  if (GUILoader* loader = GUILoader::Registered()) loader->eventPressedButton.UnsubscribeOwner(this);
  if (Model* m = gui::LiveModel()) m->eventUpdateScreen.UnsubscribeOwner(this);
  // The base layer belongs to this scene and goes with it (it may be gone already).
}

void GUIMenu::ReadFields(engine::FieldReader& f) {
  buttonLeftStyle = f.ComponentRef<ButtonStyleSwitch>("buttonLeftStyle");
  buttonRightStyle = f.ComponentRef<ButtonStyleSwitch>("buttonRightStyle");
  buttonCenterStyle = f.ComponentRef<ButtonStyleSwitch>("buttonCenterStyle");
  cg_CONTENT = f.ComponentRef<engine::CanvasGroup>("cg_CONTENT");
  gui_manager_popup = f.ComponentRef<GUI_MANAGER_POPUP>("gui_manager_popup");
  gui_manager_base = f.ComponentRef<GUI_MANAGER_BASE>("gui_manager_base");
  gui_Loader = f.ComponentRef<GUI_Loader>("gui_Loader");
  areaTopBox_menuLevels = f.ComponentRef<engine::LayoutElement>("areaTopBox_menuLevels");
  areaContent_menuLevels = f.ComponentRef<engine::RectTransform>("areaContent_menuLevels");
  areaBottomADS_menuLevels = f.ComponentRef<engine::LayoutElement>("areaBottomADS_menuLevels");
  back = f.ComponentRef<engine::UIImage>("back");
  area_styles_button = f.ComponentRef<engine::RectTransform>("area_styles_button");
  // A background is read only when its field is present; otherwise the member keeps the value it
  // had.
  if (f.Has("spriteBack_wood")) spriteBack_wood = f.Resource<engine::Sprite>("spriteBack_wood");
  if (f.Has("spriteBack_steam")) spriteBack_steam = f.Resource<engine::Sprite>("spriteBack_steam");
  if (f.Has("spriteBack_neon")) spriteBack_neon = f.Resource<engine::Sprite>("spriteBack_neon");
  if (f.Has("spriteBack_selectStyle")) spriteBack_selectStyle = f.Resource<engine::Sprite>("spriteBack_selectStyle");
}
