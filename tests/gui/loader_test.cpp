/*
 * Asks the single GUILoader for windows, menu buttons and top bars and checks what it builds,
 * caches and reports. The fixture subscribes to the loader's press event before the test body
 * runs, so simulated clicks land in one list in press order, and its length exposes a press that
 * was lost or relayed twice. Menu buttons are fetched for the model's current style, so tests set
 * the model first and ask the loader second. Destroyed nodes are only marked at first, which is
 * why frames are stepped before looking again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/ButtonCustomNew.h"
#include "gui/ButtonGameMenu.h"
#include "gui/GUILoader.h"
#include "gui/GUI_TopBox.h"
#include "gui/GUI_Window_Dialog.h"
#include "gui/WindowGUI.h"

namespace {

class LoaderTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    loader = GUILoader::Q();
    // The list stores raw pointers: they tell which button was pressed but do not keep it alive,
    // so an entry must not be dereferenced once its window is gone.
    loader->eventPressedButton.Subscribe([this](ButtonCustomNew* b) { pressed.push_back(b); });
  }
  GUILoader* loader = nullptr;
  std::vector<ButtonCustomNew*> pressed;
};

TEST_F(LoaderTest, ResourceNamesFollowTheScheme) {
  EXPECT_EQ(loader->WindowPath(*windows().WINDOW_NO_COIN), "GUI/GUI_Window_NoCoin");
  EXPECT_EQ(loader->ButtonPath(*buttons().BUTTON_REPLAY), "GUI/GUI_Button_Replay");
  // The style sits between the prefix and the button's own part, giving one button type a separate
  // resource for each style.
  EXPECT_EQ(loader->MenuButtonPath("steam", *buttons().BUTTON_BOOST_LEFT), "GUI/GUI_PlayMenu_steam_BoostLeft");
  EXPECT_EQ(loader->TopBoxPath("neon"), "GUI/GUI_TopBox_neon");
  EXPECT_EQ(GUILoader::Q(), loader) << "one loader for the run";
}

TEST_F(LoaderTest, EveryResourceTheControllersAskForExists) {
  const TypesWindows& w = windows();
  for (TypeWindow* t : {w.WINDOW_NO_COIN, w.WINDOW_NO_CRYSTAL, w.WINDOW_COIN_TO_CRYSTAL, w.WINDOW_CRYSTAL_TO_COIN,
                        w.WINDOW_UNLOCK_LEVEL, w.WINDOW_UNLOCK_BALL, w.WINDOW_SELECT_BALL, w.WINDOW_YOU_WIN,
                        w.WINDOW_YOU_LOSE, w.WINDOW_RATE}) {
    WindowGUI* win = loader->GetWindow(t);
    ASSERT_TRUE(win) << t->_text;
    // Comparing the type catches a resource that loads under the right name but carries another
    // window's type.
    EXPECT_EQ(win->typeWindow, t) << t->_text;
    EXPECT_FALSE(win->buttons.empty()) << t->_text;
  }
  const TypesButtons& b = buttons();
  for (const char* style : {"wood", "steam", "neon"}) {
    // GetMenuGameButton takes no style argument, so the model has to be switched before the
    // buttons are requested.
    model().current_style(style);
    for (TypeButton* k : {b.BUTTON_BOOST_LEFT, b.BUTTON_BOOST_RIGHT, b.BUTTON_ACHIVE, b.BUTTON_SHOP, b.BUTTON_REPLAY}) {
      ButtonGameMenu* m = loader->GetMenuGameButton(k);
      ASSERT_TRUE(m) << style << " " << k->_text;
      EXPECT_EQ(m->typeButton, k);
      EXPECT_EQ(m->typeStyle, model().Typestyle) << style << " " << k->_text;
    }
    EXPECT_TRUE(loader->Load_GUI_TopBox(style)) << style;
  }
}

TEST_F(LoaderTest, WindowsAreCachedUntilHidden) {
  TypeWindow* t = windows().WINDOW_NO_COIN;
  WindowGUI* first = loader->GetWindow(t);
  ASSERT_TRUE(first);
  EXPECT_EQ(loader->GetWindow(t), first);
  EXPECT_NE(loader->GetWindow(windows().WINDOW_NO_CRYSTAL), first);

  // A Ref can report that its target is gone, while the raw pointer cannot. A rebuilt window might
  // even reuse the old address, so the later comparison goes through the Ref.
  engine::Ref<WindowGUI> firstRef(first);
  loader->HideWindow(t);
  EXPECT_TRUE(!firstRef.Get() || firstRef->node()->IsDestroyPending()) << "hiding destroys the window";
  WindowGUI* second = loader->GetWindow(t);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->node()->IsDestroyPending()) << "a hidden window is rebuilt";
  EXPECT_TRUE(firstRef.Get() != second || !firstRef.Get());
  // The first window's pending removal completes in this frame; it must not evict the second one
  // from the cache.
  Frame();
  EXPECT_EQ(loader->GetWindow(t), second);

  loader->HideWindow(windows().WINDOW_SHOP);  // never built: nothing happens
  // Destroys the node without telling the loader, unlike HideWindow, so the cache has to notice
  // the dead entry itself.
  second->node()->Destroy();
  Frame();
  WindowGUI* third = loader->GetWindow(t);
  EXPECT_TRUE(third) << "a window destroyed with its scene counts as absent";
}

TEST_F(LoaderTest, AWindowButtonPressReachesTheLoaderOnce) {
  WindowGUI* w = loader->GetWindow(windows().WINDOW_COIN_TO_CRYSTAL);
  ASSERT_TRUE(w);
  Frame();
  ASSERT_EQ(w->buttons.size(), 2u);
  // The test relies on the list order: the yes button comes first and the no button second.
  w->buttons[0]->EventClick();
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0]->typeButton, buttons().BUTTON_YES);

  w->buttons[1]->EventClick();
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[1]->typeButton, buttons().BUTTON_NO);
  // A second subscription on the window's event would make one click arrive twice.
  EXPECT_EQ(w->eventPressedButton.SubscriberCount(), 1u);
  loader->HideWindow(windows().WINDOW_COIN_TO_CRYSTAL);
}

TEST_F(LoaderTest, MenuButtonsAreCachedPerStyle) {
  model().current_style("wood");
  ButtonGameMenu* wood = loader->GetMenuGameButton(buttons().BUTTON_SHOP);
  ASSERT_TRUE(wood);
  EXPECT_EQ(loader->GetMenuGameButton(buttons().BUTTON_SHOP), wood);
  model().current_style("neon");
  ButtonGameMenu* neon = loader->GetMenuGameButton(buttons().BUTTON_SHOP);
  ASSERT_TRUE(neon);
  EXPECT_NE(neon, wood);
  EXPECT_EQ(neon->typeStyle, styles().STYLE_NEON);

  Frame();
  neon->EventClick();
  ASSERT_EQ(pressed.size(), 1u);
  neon->node()->Destroy();
  Frame();
  ButtonGameMenu* again = loader->GetMenuGameButton(buttons().BUTTON_SHOP);
  EXPECT_TRUE(again);
  // Compared with the wood button, which is still alive, and not with the destroyed neon one,
  // whose address could be reused.
  EXPECT_NE(again, wood);
}

TEST_F(LoaderTest, TopBarReportsEachPressOnceIncludingItsReplayButton) {
  model().current_style("wood");
  model().current_level("3");
  model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
  GUI_TopBox* bar = loader->Load_GUI_TopBox("wood");
  ASSERT_TRUE(bar);
  Frame();
  ASSERT_TRUE(bar->button_REPLAY);
  ASSERT_TRUE(bar->button_BACK);
  EXPECT_EQ(bar->button_REPLAY->node()->parent(), bar->node());
  // Counts presses at the bar as well as at the loader: two clicks must give two entries in both
  // lists, so the replay button nested in the bar is not reported an extra time.
  std::vector<ButtonCustomNew*> fromBar;
  bar->eventPressedButton.Subscribe([&](ButtonCustomNew* b) { fromBar.push_back(b); });

  bar->button_REPLAY->EventClick();
  bar->button_BACK->EventClick();
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[0], bar->button_REPLAY);
  EXPECT_EQ(pressed[1], bar->button_BACK);
  EXPECT_EQ(fromBar.size(), 2u);
}

TEST_F(LoaderTest, AMissingResourceBuildsNothing) {
  // A type made up on the spot, whose name matches no resource. Hiding it afterwards must also be
  // harmless, since nothing was cached for it.
  TypeWindow ghost{"NoSuchWindow", false};
  EXPECT_EQ(loader->GetWindow(&ghost), nullptr);
  loader->HideWindow(&ghost);
  EXPECT_EQ(loader->GetButton(buttons().BUTTON_SPIN), nullptr) << "no spin button resource";
  EXPECT_EQ(loader->Load_GUI_TopBox("marble"), nullptr);
}

TEST_F(LoaderTest, TopBarShowSequencePlacesTheBarUnderItsParent) {
  model().typeScreenCurrent(screens().SCREEN_SELECT_LEVELS);
  auto seq = loader->GUI_TopBox_Show("steam", canvas()->node(), true);
  ASSERT_TRUE(seq);
  // The bar is in the tree as soon as the call returns, but counts as shown only after the
  // sequence has been given time to run.
  GUI_TopBox* bar = canvas()->node()->GetComponentInChildren<GUI_TopBox>(true);
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->IsShowFast());
  Run(0.1);
  EXPECT_TRUE(bar->IsShowFast());
  EXPECT_FALSE(bar->isOutScreen);
}

}  // namespace
