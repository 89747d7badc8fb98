// Opening windows in the game scene: which layers show, which slot a window goes to,
// one dialog at a time, and what closes what.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ManagerGuiFixture.h"

namespace {

using gui_test::ManagerGuiTest;
using Member = TypeWindow* TypesWindows::*;

// Expected effect of OpenWindow on an empty GUI: the layers' opacity (nullopt: left
// as it was) and which slot receives the window.
struct OpenCase {
  // The row's label, appended to each check's message so that a failure inside the loop tells
  // which window it came from.
  const char* name;
  Member window;
  // An empty optional means that the layer keeps its opacity. It differs from false, which demands
  // opacity 0: the "no coin" row has {} and expects the untouched 0.5, while "loading" has false
  // and expects 0.
  std::optional<bool> background;
  std::optional<bool> main;
  // The base slot is the one read through FirstWindow(), and its window must sit under
  // gui_manager_base->area. The popup slot below is read through SecondWindow(). No row sets both
  // flags, and a row with neither expects both slots to stay empty.
  bool toBase;
  bool toPopup;
};

// The rows hold pointers to members because the table is built before a test has its windows; the
// loop resolves them with windows().*c.window. Three patterns appear: shop and achievements swap
// the background in for the main layer, dialogs leave both layers alone, and the remaining rows
// only set layers. The last three rows hide both layers and open nothing.
const OpenCase kCases[] = {
    {"shop", &TypesWindows::WINDOW_SHOP, true, false, true, false},
    {"achievements", &TypesWindows::WINDOW_ACHIEV, true, false, true, false},
    {"game menu", &TypesWindows::WINDOW_GAMEMENU, false, true, false, false},
    {"gameplay", &TypesWindows::WINDOW_GAMEPLAY, false, true, false, false},
    {"loading", &TypesWindows::WINDOW_LOADING, false, false, false, false},
    {"coin to crystal", &TypesWindows::WINDOW_COIN_TO_CRYSTAL, {}, {}, false, true},
    {"crystal to coin", &TypesWindows::WINDOW_CRYSTAL_TO_COIN, {}, {}, false, true},
    {"no coin", &TypesWindows::WINDOW_NO_COIN, {}, {}, false, true},
    {"no crystal", &TypesWindows::WINDOW_NO_CRYSTAL, {}, {}, false, true},
    {"unlock ball", &TypesWindows::WINDOW_UNLOCK_BALL, {}, {}, false, true},
    {"select ball", &TypesWindows::WINDOW_SELECT_BALL, {}, {}, false, true},
    {"win", &TypesWindows::WINDOW_YOU_WIN, {}, {}, false, true},
    {"lose", &TypesWindows::WINDOW_YOU_LOSE, {}, {}, false, true},
    {"rate", &TypesWindows::WINDOW_RATE, {}, {}, false, true},
    {"unlock level (not in this scene)", &TypesWindows::WINDOW_UNLOCK_LEVEL, false, false, false, false},
    {"level select (not in this scene)", &TypesWindows::WINDOW_SELECT_WINDOW, false, false, false, false},
    {"watch rewards (no row)", &TypesWindows::WINDOW_WATCH_REWARDS, false, false, false, false},
};

// One GUI serves all rows, so each pass must end as it began, with both slots empty. A window left
// over from one row would hold its slot and make the next request of that kind be dropped.
TEST_F(ManagerGuiTest, OpenWindowFollowsTheTableOfLayersAndSlots) {
  for (const OpenCase& c : kCases) {
    // Start from the gameplay state with both layers in a known, opposite state: the
    // background shown at half and the main layer hidden at half.
    gui->OpenWindow(windows().WINDOW_LOADING);
    Frame();
    // OpenWindow sets an opacity of 0 or 1, so 0.5 tells an untouched layer from one that was
    // written to. This has to come after the loading call above, which itself sets both layers to
    // 0.
    BackgroundGroup()->alpha = 0.5f;
    MainGroup()->alpha = 0.5f;
    TypeWindow* t = windows().*c.window;
    gui->OpenWindow(t);
    // The outer test asks whether a value is given, the inner one reads it. For "shop" the
    // background holds true and gives 1, for "game menu" it holds false and gives 0, for "rate" it
    // is empty and gives 0.5.
    const float wantBackground = c.background ? (*c.background ? 1.0f : 0.0f) : 0.5f;  // 0.5: left alone
    const float wantMain = c.main ? (*c.main ? 1.0f : 0.0f) : 0.5f;
    EXPECT_EQ(BackgroundGroup()->alpha, wantBackground) << c.name << ": background";
    EXPECT_EQ(MainGroup()->alpha, wantMain) << c.name << ": main layer";
    EXPECT_EQ(Open(FirstWindow()), c.toBase) << c.name;
    EXPECT_EQ(Open(SecondWindow()), c.toPopup) << c.name;
    if (c.toBase) {
      // A failed ASSERT leaves the whole test, not just this row, so the rows after it go
      // unchecked. It is needed here because the next lines dereference the window.
      ASSERT_TRUE(FirstWindow()) << c.name;
      EXPECT_EQ(FirstWindow()->typeWindow, t) << c.name;
      EXPECT_TRUE(FirstWindow()->node()->IsChildOf(gui->gui_manager_base->area->node())) << c.name;
    }
    if (c.toPopup) {
      ASSERT_TRUE(SecondWindow()) << c.name;
      EXPECT_EQ(SecondWindow()->typeWindow, t) << c.name;
      EXPECT_TRUE(SecondWindow()->node()->IsChildOf(gui->gui_manager_popup->area->node())) << c.name;
    }
    // Back to an empty GUI for the next case.
    gui->OpenWindow(windows().WINDOW_GAMEMENU);
    // Both slots are read before the frame runs, so the game menu has to empty them within the
    // call itself.
    EXPECT_FALSE(SecondWindow()) << c.name << ": the game menu closes the dialog";
    EXPECT_FALSE(FirstWindow()) << c.name << ": the game menu closes the shop or achievements";
    Frame();
  }
}

TEST_F(ManagerGuiTest, ASecondDialogIsDroppedUntilTheFirstIsClosed) {
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  // A Ref is kept instead of a plain pointer because the dialog is destroyed further down and
  // Gone() must still be able to ask about it.
  engine::Ref<WindowGUI> lose = SecondWindow();
  ASSERT_TRUE(lose);
  gui->OpenWindow(windows().WINDOW_NO_CRYSTAL);
  EXPECT_EQ(SecondWindow(), lose.Get()) << "the open dialog stays";
  // Without this check an empty list would let the loop below pass without having looked at
  // anything.
  EXPECT_FALSE(GUILoader::Q()->listGUIWindow.empty());
  for (const auto& w : GUILoader::Q()->listGUIWindow) {
    if (!w.Get()) continue;
    EXPECT_NE(w->typeWindow, windows().WINDOW_NO_CRYSTAL) << "the dropped request built nothing";
  }

  gui->OpenWindow(windows().WINDOW_GAMEPLAY);
  EXPECT_TRUE(Gone(lose)) << "closing destroys the dialog";
  gui->OpenWindow(windows().WINDOW_NO_CRYSTAL);
  ASSERT_TRUE(Open(SecondWindow())) << "in the same frame the next dialog opens";
  EXPECT_EQ(SecondWindow()->typeWindow, windows().WINDOW_NO_CRYSTAL);
  WindowGUI* next = SecondWindow();
  // The old dialog was closed and the new one opened without a frame in between. Running one now
  // shows that cleaning up after the first does not empty the slot or take the second with it.
  Frame();
  EXPECT_EQ(SecondWindow(), next) << "the new dialog outlives the old one's removal";
  EXPECT_TRUE(Open(SecondWindow()));
}

TEST_F(ManagerGuiTest, ShopAndAchievementsShareTheBaseSlot) {
  gui->OpenWindow(windows().WINDOW_SHOP);
  WindowGUI* shop = FirstWindow();
  ASSERT_TRUE(shop);
  // A repeated request must neither replace the window nor build another beside it: the pointer
  // check covers the first, the child count the second.
  gui->OpenWindow(windows().WINDOW_SHOP);
  EXPECT_EQ(FirstWindow(), shop);
  EXPECT_EQ(gui->gui_manager_base->area->node()->childCount(), 1u) << "one shop window";

  // Both layers are set to the reverse of what the achievements row expects. The 1 and 0 found
  // below can then come only from the next call, which shows that the layers are applied even
  // though the occupied slot refuses the window.
  MainGroup()->alpha = 1;
  BackgroundGroup()->alpha = 0;
  gui->OpenWindow(windows().WINDOW_ACHIEV);
  EXPECT_EQ(FirstWindow(), shop) << "the shop stays";
  EXPECT_EQ(BackgroundGroup()->alpha, 1.0f) << "the layer states are applied again";
  EXPECT_EQ(MainGroup()->alpha, 0.0f);
}

TEST_F(ManagerGuiTest, GameMenuClosesTheShopAndTheDialogOverIt) {
  gui->OpenWindow(windows().WINDOW_SHOP);
  gui->OpenWindow(windows().WINDOW_NO_COIN);
  engine::Ref<WindowGUI> shop = FirstWindow();
  engine::Ref<WindowGUI> dialog = SecondWindow();
  ASSERT_TRUE(shop && dialog);
  gui->OpenWindow(windows().WINDOW_GAMEMENU);
  EXPECT_TRUE(Gone(shop));
  EXPECT_TRUE(Gone(dialog));
  EXPECT_FALSE(FirstWindow());
  EXPECT_FALSE(SecondWindow());
  EXPECT_EQ(BackgroundGroup()->alpha, 0.0f);
  EXPECT_EQ(MainGroup()->alpha, 1.0f);
  Frame();
  // After the frame the loader's list may be empty or may still end in an entry whose window is
  // gone; both are accepted. The emptiness test comes first because back() on an empty list is
  // undefined.
  EXPECT_TRUE(GUILoader::Q()->listGUIWindow.empty() || !GUILoader::Q()->listGUIWindow.back().Get());
}

TEST_F(ManagerGuiTest, GameplayAndLoadingKeepTheShopButCloseTheDialog) {
  for (Member closer : {&TypesWindows::WINDOW_GAMEPLAY, &TypesWindows::WINDOW_LOADING}) {
    gui->OpenWindow(windows().WINDOW_SHOP);
    gui->OpenWindow(windows().WINDOW_RATE);
    WindowGUI* shop = FirstWindow();
    gui->OpenWindow(windows().*closer);
    EXPECT_EQ(FirstWindow(), shop);
    EXPECT_TRUE(Open(shop));
    EXPECT_FALSE(SecondWindow());
    // Gameplay and loading leave the shop open, so the game menu has to clear it. Otherwise the
    // second pass would start with the first pass's shop in the slot.
    gui->OpenWindow(windows().WINDOW_GAMEMENU);
    Frame();
  }
}

TEST_F(ManagerGuiTest, ADialogDestroyedElsewhereNoLongerBlocksTheSlot) {
  gui->OpenWindow(windows().WINDOW_YOU_WIN);
  Run(0.5);
  ASSERT_TRUE(SecondWindow());
  // The node is destroyed directly, not through OpenWindow, so nothing has told the popup slot to
  // let go of its window.
  SecondWindow()->node()->Destroy();
  Frame();
  gui->OpenWindow(windows().WINDOW_RATE);
  ASSERT_TRUE(Open(SecondWindow())) << "a dead window does not hold the slot";
  EXPECT_EQ(SecondWindow()->typeWindow, windows().WINDOW_RATE);
  gui->OpenWindow(windows().WINDOW_GAMEPLAY);
  Run(0.3);
  EXPECT_EQ(PopupGroup()->alpha, 0.0f);
  EXPECT_FALSE(PopupGroup()->blocksRaycasts) << "the dimmed layer lets touches through again";
}

TEST_F(ManagerGuiTest, EveryPressReachesTheInputControllerUnlessItBlocksButtons) {
  // Collects the buttons in order of arrival. The exact size after each press also catches a press
  // that is relayed twice, and the pointer shows that the right button was passed on.
  std::vector<ButtonCustomNew*> got;
  input->eventClickButton.Subscribe([&](ButtonCustomNew* b) { got.push_back(b); });
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  WindowGUI* lose = SecondWindow();
  ASSERT_TRUE(lose && !lose->buttons.empty());
  lose->buttons[0]->EventClick();
  ASSERT_EQ(got.size(), 1u) << "a dialog button, through the loader";
  EXPECT_EQ(got[0], lose->buttons[0]);

  GUI_TopBox* bar = gui->gui_manager_base->top_wood;
  ASSERT_TRUE(bar && bar->button_BACK);
  bar->button_BACK->EventClick();
  ASSERT_EQ(got.size(), 2u) << "a top-bar button, through the base layer";
  EXPECT_EQ(got[1], bar->button_BACK);

  ASSERT_TRUE(gui->gui_manager_main->buttonGameMenuLeftBoost);
  gui->gui_manager_main->buttonGameMenuLeftBoost->EventClick();
  ASSERT_EQ(got.size(), 3u) << "an in-game menu button, through the loader";

  input->isBlockButtons = true;
  // The same button got through earlier in this test, so the flag is what keeps the count at 3.
  lose->buttons[0]->EventClick();
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(ManagerGuiTest, OnlyTheCurrentStylesTopBarIsShown) {
  // Gives one character per top bar in list order, '1' for visible; a null entry counts as '0'.
  // The conditional binds more loosely than &&, so the whole "b && visible" decides the character.
  // "001" thus means that just the third bar shows.
  auto visible = [&] {
    std::string v;
    for (GUI_TopBox* b : gui->gui_manager_base->listGUITopBox) v += b && b->IsVisible() ? '1' : '0';
    return v;
  };
  EXPECT_EQ(visible(), "100");
  model().current_style("neon");
  gui->gui_manager_base->SetTopBoxActual();
  EXPECT_EQ(visible(), "001");
  model().current_style("steam");
  gui->gui_manager_base->SetTopBoxActual();
  EXPECT_EQ(visible(), "010");
}

TEST_F(ManagerGuiTest, LayersDrawInTheirConfiguredOrder) {
  const OrdersLayers& o = data().ordersLayers;
  EXPECT_EQ(gui->gui_manager_background->canvas->EffectiveSortingOrder(), o.ORDER_GUI_BACKGROUND);
  EXPECT_EQ(gui->gui_manager_main->canvas->EffectiveSortingOrder(), o.ORDER_GUI_MAIN);
  EXPECT_EQ(gui->gui_manager_base->canvas->EffectiveSortingOrder(), o.ORDER_GUI_BASE);
  EXPECT_EQ(gui->gui_manager_popup->canvas->EffectiveSortingOrder(), o.ORDER_GUI_POPUP);
}

TEST_F(ManagerGuiTest, HideLeavesEveryLayerTransparent) {
  gui->OpenWindow(windows().WINDOW_NO_COIN);
  Run(0.5);
  // The opacities are read with no frame in between, so Hide has to take effect at once, even with
  // a dialog open.
  gui->Hide();
  EXPECT_EQ(BackgroundGroup()->alpha, 0.0f);
  EXPECT_EQ(MainGroup()->alpha, 0.0f);
  EXPECT_EQ(PopupGroup()->alpha, 0.0f);
  EXPECT_EQ(gui->gui_manager_base->areaTopBoxCanvasGroup->alpha, 0.0f);
  gui->Show();
  EXPECT_EQ(BackgroundGroup()->alpha, 1.0f);
  EXPECT_EQ(MainGroup()->alpha, 1.0f);
}

TEST_F(ManagerGuiTest, ADestroyedGuiHearsNothingMore) {
  int got = 0;
  input->eventClickButton.Subscribe([&](ButtonCustomNew*) { ++got; });
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  // Counted before the GUI goes, as a baseline. The check below asks for a drop and not for zero,
  // so other listeners on the model do not disturb it.
  const std::size_t screenListeners = model().eventUpdateScreen.SubscriberCount();
  gui->node()->Destroy();
  Frame();
  GUILoader::Q()->eventPressedButton.Invoke(nullptr);  // a press relayed by the loader
  EXPECT_EQ(got, 0);
  EXPECT_FALSE(GUILoader::Q()->eventPressedButton.HasSubscribers());
  EXPECT_LT(model().eventUpdateScreen.SubscriberCount(), screenListeners) << "the layers no longer listen";
  // No check follows these changes: they drive the screen event after the layers are gone, and the
  // test passes if nothing still attached reacts to it and crashes.
  model().typeScreenCurrent(screens().SCREEN_GAMEMENU);
  model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
  Run(0.5);
}

TEST(ManagerGuiScaler, TheWholeLayoutFitsEveryPortraitScreen) {
  // The expected match turns on width divided by height. 1080 x 1920 gives 0.5625 and 1080 x 2340
  // about 0.46, both with match 0; 1200 x 1920 gives 0.625 and 1536 x 2048 gives 0.75, both with
  // match 1. A zero width must give 0 as well.
  struct {
    float w, h, match;
  } cases[] = {{1080, 1920, 0}, {1080, 2340, 0}, {720, 1600, 0}, {1536, 2048, 1}, {1200, 1920, 1}, {0, 100, 0}};
  for (auto c : cases) EXPECT_EQ(ManagerGUI::FitMatch(c.w, c.h), c.match) << c.w << " x " << c.h;
}

TEST(ManagerGuiBase, AdsBandIsNinePercentOfTheScreenInA1242WideLayout) {
  // The screen is first scaled to a width of 1242: 1080 x 1920 becomes 1242 x 2208, and 9 % of
  // 2208 is 198.72. At 1242 x 2688 the scale is 1, which leaves 2688 * 0.09 = 241.92. A width of 0
  // must return 0 although it would be the divisor.
  EXPECT_NEAR(GUI_MANAGER_BASE::AdsBandHeight(1080, 1920), 1242.0 / 1080 * 1920 * 0.09, 1e-3);
  EXPECT_NEAR(GUI_MANAGER_BASE::AdsBandHeight(1242, 2688), 241.92, 1e-3);
  EXPECT_EQ(GUI_MANAGER_BASE::AdsBandHeight(0, 1920), 0.0f);
}

}  // namespace
