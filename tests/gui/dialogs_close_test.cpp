// Every dialog the ball shop can open, in a round and in the menu, closes by each of its
// buttons and by each back key (Escape, Backspace, the system back key), through the real
// buttons and the engine's key input; the back keys then leave the shop too.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "gui/BackKey.h"
#include "gui/GUI_TopBox.h"
#include "gui/ManagerGUI.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/ButtonGameMenu.h"
#include "gui/shop/GUIWindow_Shop.h"
#include "gui/shop/GUIShopItemVirt.h"
#include "input/InputControl.h"
#include "table/Level.h"

namespace {

using gui_test::MenuSceneTest;

// A way to close a dialog: one of its buttons by kind, or a back key.
struct Closer {
  TypeButton* TypesButtons::*button;  // null: press `key`
  SDL_Scancode key;
};

// A dialog the shop opens: the state and price given to the pressed ball, the balance,
// the dialog expected and the ways it must close.
struct ShopDialogCase {
  const char* name;
  const char* state;
  int price;
  int coins;
  int crystals;
  TypeWindow* TypesWindows::*window;
  std::vector<TypeButton * TypesButtons::*> buttons;
};

const std::vector<ShopDialogCase>& ShopDialogs() {
  static const std::vector<ShopDialogCase> cases{
      {"coin ball, enough coins",
       "coin",
       1000,
       1000,
       0,
       &TypesWindows::WINDOW_UNLOCK_BALL,
       {&TypesButtons::BUTTON_UNLOCK, &TypesButtons::BUTTON_NO}},
      {"crystal ball, enough crystals",
       "crystal",
       5,
       0,
       5,
       &TypesWindows::WINDOW_UNLOCK_BALL,
       {&TypesButtons::BUTTON_UNLOCK, &TypesButtons::BUTTON_NO}},
      {"coin ball, too few coins",
       "coin",
       1000,
       999,
       0,
       &TypesWindows::WINDOW_NO_COIN,
       {&TypesButtons::BUTTON_OK, &TypesButtons::BUTTON_SHOW_ADS}},
      {"crystal ball, too few crystals",
       "crystal",
       5,
       0,
       4,
       &TypesWindows::WINDOW_NO_CRYSTAL,
       {&TypesButtons::BUTTON_OK}},
      {"owned ball not in use",
       "",
       0,
       0,
       0,
       &TypesWindows::WINDOW_SELECT_BALL,
       {&TypesButtons::BUTTON_YES, &TypesButtons::BUTTON_NO}},
  };
  return cases;
}

constexpr int kBall = 5;  // the shop item pressed ("5": a ball nobody owns at first)

class DialogsCloseTest : public MenuSceneTest {
 protected:
  // The shop window, the dialog slot and the dialog layer of whichever scene is loaded.
  struct Slots {
    WindowGUI* shop = nullptr;
    WindowGUI* dialog = nullptr;
    GUI_MANAGER_POPUP* popup = nullptr;
  };
  Slots Now() {
    Slots s;
    if (ManagerGUI* g = world().FindFirst<ManagerGUI>()) {
      s.shop = WindowGUI::Live(g->first_window);
      s.dialog = WindowGUI::Live(g->second_window);
      s.popup = g->gui_manager_popup;
    } else if (GUIMenu* m = menu()) {
      s.shop = WindowGUI::Live(m->first_window);
      s.dialog = WindowGUI::Live(m->second_window);
      s.popup = m->gui_manager_popup;
    }
    return s;
  }

  ButtonCustomNew* ShopItem(const std::string& name) {
    auto* shop = dynamic_cast<GUIWindow_Shop*>(Now().shop);
    if (!shop) return nullptr;
    for (ButtonCustomNew* b : shop->listButtonCustomNews)
      if (b->Name == name) return b;
    return nullptr;
  }

  ButtonCustomNew* DialogButton(TypeButton* kind) {
    WindowGUI* d = Now().dialog;
    if (!d) return nullptr;
    for (ButtonCustomNew* b : d->buttons)
      if (b->typeButton == kind) return b;
    return nullptr;
  }

  // Opens the dialog of `c` from the open shop, closes it the way `closer` says and
  // checks that it is gone, its dimmed layer too, and the shop is back.
  void WalkDialog(const ShopDialogCase& c, const Closer& closer, const std::string& where) {
    const std::string what = where + ", " + c.name + ", " +
                             (closer.button ? (buttons().*closer.button)->_text : SDL_GetScancodeName(closer.key));
    SCOPED_TRACE(what);
    ValuesIndication* balls = Value(data().typesIndication.INDICATION_BALLS);
    balls->SetValue(std::string(c.state), kBall - 1);
    balls->SetValue(c.price, kBall - 1);
    Value(data().typesIndication.INDICATION_BALL_CURRENT)->SetValue(0, 0);
    SetCoins(c.coins);
    SetCrystals(c.crystals);
    Frames(2);

    ButtonCustomNew* item = ShopItem(std::to_string(kBall));
    ASSERT_TRUE(item) << "the shop shows ball " << kBall;
    item->EventClick();
    Frames(30);
    ASSERT_TRUE(Now().dialog) << "the ball opened no dialog";
    ASSERT_EQ(Now().dialog->typeWindow, windows().*c.window);

    if (closer.button) {
      ButtonCustomNew* b = DialogButton(buttons().*closer.button);
      ASSERT_TRUE(b) << "the dialog has the button";
      b->EventClick();
    } else {
      PressKey(closer.key);
    }
    Frames(30);
    EXPECT_FALSE(Now().dialog) << "the dialog is still open";
    ASSERT_TRUE(Now().popup);
    ASSERT_TRUE(Now().popup->cg);
    EXPECT_EQ(Now().popup->cg->alpha, 0.0f) << "the dimmed dialog layer is still shown";
    EXPECT_FALSE(Now().popup->cg->blocksRaycasts) << "the dialog layer still takes the pointer";
    EXPECT_TRUE(Now().shop) << "the shop is gone";
    EXPECT_EQ(screen(), screens().SCREEN_SHOP);
  }

  void WalkEveryShopDialog(const std::string& where) {
    for (const ShopDialogCase& c : ShopDialogs()) {
      std::vector<Closer> closers;
      for (auto b : c.buttons) closers.push_back({b, SDL_SCANCODE_UNKNOWN});
      for (SDL_Scancode k : gui::kBackKeys) closers.push_back({nullptr, k});
      for (const Closer& closer : closers) WalkDialog(c, closer, where);
    }
  }
};

TEST_F(DialogsCloseTest, EveryDialogOfTheInGameShopClosesByItsButtonsAndTheBackKeys) {
  model().current_style("wood");
  model().current_level("1");
  ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
  Frames(5);
  auto* main = world().FindFirst<GUI_MANAGER_MAIN>();
  ASSERT_TRUE(main && main->buttonGameMenuRightShop);
  main->buttonGameMenuRightShop->EventClick();
  Frames(5);
  ASSERT_TRUE(Now().shop);
  ASSERT_EQ(screen(), screens().SCREEN_SHOP);

  WalkEveryShopDialog("round");

  for (SDL_Scancode k : gui::kBackKeys) {
    SCOPED_TRACE(SDL_GetScancodeName(k));
    main->buttonGameMenuRightShop->EventClick();
    Frames(5);
    ASSERT_TRUE(Now().shop);
    PressKey(k);
    Frames(5);
    EXPECT_FALSE(Now().shop) << "the back key leaves the shop";
    EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU) << "and returns to the round";
  }
}

TEST_F(DialogsCloseTest, EveryDialogOfTheMenuShopClosesByItsButtonsAndTheBackKeys) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  GUI_TopBox* bar = nullptr;
  for (GUI_TopBox* t : world().FindAll<GUI_TopBox>())
    if (t->IsVisible()) bar = t;
  ASSERT_TRUE(bar && bar->button_SHOP);
  bar->button_SHOP->EventClick();
  Frames(5);
  ASSERT_TRUE(Now().shop);

  WalkEveryShopDialog("menu");

  PressKey(SDL_SCANCODE_ESCAPE);
  Frames(5);
  EXPECT_FALSE(Now().shop) << "the back key leaves the shop";
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  PressKey(SDL_SCANCODE_AC_BACK);
  Settle();
  Frames(2);
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_STYLE) << "and the level menu returns to the styles";
}

// The rating prompt that opens as a round starts closes by Later, by Rate and by each
// back key, back to the round's ready-to-launch screen.
TEST_F(DialogsCloseTest, TheRoundsRatingPromptClosesByItsButtonsAndTheBackKeys) {
  std::vector<Closer> closers{{&TypesButtons::BUTTON_OK, SDL_SCANCODE_UNKNOWN},
                              {&TypesButtons::BUTTON_RATE, SDL_SCANCODE_UNKNOWN}};
  for (SDL_Scancode k : gui::kBackKeys) closers.push_back({nullptr, k});
  model().current_style("wood");
  model().current_level("1");
  for (const Closer& closer : closers) {
    SCOPED_TRACE(closer.button ? (buttons().*closer.button)->_text : SDL_GetScancodeName(closer.key));
    ValuesIndication* rate = Value(data().typesIndication.INDICATION_RATE);
    rate->SetValue(false, 0);
    rate->SetValue(std::string(), 0);
    rate->SetValue(8, 0);
    ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
    Frames(30);
    ASSERT_TRUE(Now().dialog) << "the prompt opened";
    ASSERT_EQ(Now().dialog->typeWindow, windows().WINDOW_RATE);
    if (closer.button) {
      ButtonCustomNew* b = DialogButton(buttons().*closer.button);
      ASSERT_TRUE(b);
      b->EventClick();
    } else {
      PressKey(closer.key);
    }
    Frames(30);
    EXPECT_FALSE(Now().dialog) << "the prompt is still open";
    EXPECT_EQ(Now().popup->cg->alpha, 0.0f);
    EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  }
}

// A back key on a round's result leaves for the level menu; a won result is paid first.
TEST_F(DialogsCloseTest, BackOnAResultWindowGoesToTheLevelMenu) {
  for (bool won : {false, true}) {
    for (SDL_Scancode k : gui::kBackKeys) {
      SCOPED_TRACE(std::string(won ? "won, " : "lost, ") + SDL_GetScancodeName(k));
      model().current_style("wood");
      model().current_level("1");
      Value(data().typesIndication.INDICATION_COUNTER_BALL)->SetValue(0, 0);
      ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
      Frames(3);
      GameManager* gm = FindGameManager(world());
      ASSERT_TRUE(gm && gm->level);
      Value(data().typesIndication.INDICATION_COUNTER_BALL)->SetValue(0, 0);
      SetCoins(0);
      ASSERT_TRUE(gm->inputControl);
      gm->inputControl->EventJoystick({0, 1}, 0.8f);  // a ball in play
      Frames(2);
      model().AddToScoreGamePoint(250);
      gm->level->eventGameOver.Invoke(won);
      Frames(200);  // past the delay before the win window
      ASSERT_TRUE(Now().dialog);
      ASSERT_EQ(Now().dialog->typeWindow, won ? windows().WINDOW_YOU_WIN : windows().WINDOW_YOU_LOSE);
      PressKey(k);
      for (int i = 0; i < 300 && !menu(); ++i) Frames(1);
      EXPECT_TRUE(menu()) << "the menu scene is loaded";
      if (won) EXPECT_GE(model().Coin(), 250) << "the score was paid out";
      else EXPECT_EQ(model().Coin(), 0) << "a lost round pays nothing";
      if (menu()) OpenMenu();
    }
  }
}

}  // namespace
