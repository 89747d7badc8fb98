// The dialog layer's animations: the dialog grows in while the screen dims, shrinks away
// while the dimming clears, and each show or hide cancels the one before.
#include <gtest/gtest.h>

#include "ManagerGuiFixture.h"

namespace {

using gui_test::ManagerGuiTest;

// The tests start each animation with gui->OpenWindow and then step time by hand, one Frame()
// being 0.02 s. They read the dialog's x scale and the black image's alpha between steps, so every
// check belongs to a known moment of the animation.
class PopupTest : public ManagerGuiTest {
 protected:
  float AreaScale() { return gui->gui_manager_popup->area->node()->localScale().x; }
  float Dim() { return gui->gui_manager_popup->blackScreenImage->color.a; }
};

TEST_F(PopupTest, ShowGrowsTheDialogOverAFastDimming) {
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  WindowGUI* w = SecondWindow();
  ASSERT_TRUE(w);
  // No frame has run yet, so these start values must be set inside OpenWindow itself.
  EXPECT_EQ(AreaScale(), 0.0f) << "the dialog starts from nothing";
  EXPECT_EQ(w->node()->localPosition(), engine::Vec3(0, GUI_MANAGER_POPUP::kDialogLift, 0));
  EXPECT_EQ(PopupGroup()->alpha, 0.0f) << "the layer shows from the animation's first step";

  Frame();
  EXPECT_EQ(PopupGroup()->alpha, 1.0f);
  EXPECT_TRUE(PopupGroup()->blocksRaycasts);
  EXPECT_TRUE(PopupGroup()->interactable);

  // 0.02 s + 0.1 s puts this just past the end of the dimming but inside the growth. An out-quart
  // curve is at 1 - 0.5^4 = 0.94 by half its time.
  Run(0.1);  // 0.12 s in
  EXPECT_NEAR(Dim(), GUI_MANAGER_POPUP::kDimAlpha, 1e-4) << "dimmed after 0.1 s";
  EXPECT_GT(AreaScale(), 0.5f) << "out-quart: most of the growth comes early";
  EXPECT_LT(AreaScale(), 1.0f) << "still growing";

  Run(0.3);  // 0.42 s in
  EXPECT_NEAR(AreaScale(), 1.0f, 1e-5);
  EXPECT_NEAR(Dim(), GUI_MANAGER_POPUP::kDimAlpha, 1e-4);
}

TEST_F(PopupTest, HideShrinksTheDialogThenStopsTakingInput) {
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  // Lets the show finish, so that the hide starts from full scale and full dimming.
  Run(0.5);
  gui->OpenWindow(windows().WINDOW_GAMEPLAY);
  Frame();
  Frame();
  Frame();  // 0.06 s in
  EXPECT_NEAR(Dim(), 0.0f, 1e-5) << "the dimming clears within 0.05 s";
  EXPECT_GT(AreaScale(), 0.5f) << "in-quart: the shrinking starts slowly";
  EXPECT_EQ(PopupGroup()->alpha, 1.0f) << "the layer stays until the dialog is gone";

  // The checks at 0.18 s and 0.22 s bracket the end of the shrinking: input stays blocked before
  // it and is released after it.
  Run(0.12);  // 0.18 s in
  EXPECT_GT(AreaScale(), 0.0f);
  EXPECT_TRUE(PopupGroup()->blocksRaycasts);

  Run(0.04);  // 0.22 s in
  EXPECT_NEAR(AreaScale(), 0.0f, 1e-5);
  EXPECT_EQ(PopupGroup()->alpha, 0.0f);
  EXPECT_FALSE(PopupGroup()->blocksRaycasts);
  EXPECT_FALSE(PopupGroup()->interactable);
}

TEST_F(PopupTest, CloseThenOpenShowsOnlyTheNewDialog) {
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  Run(0.5);
  gui->OpenWindow(windows().WINDOW_GAMEPLAY);  // hide starts
  // This one frame lets the hide take a step, so the next OpenWindow cancels a running animation.
  Frame();
  gui->OpenWindow(windows().WINDOW_RATE);  // and is cancelled at once
  Run(0.5);
  EXPECT_NEAR(AreaScale(), 1.0f, 1e-5);
  EXPECT_NEAR(Dim(), GUI_MANAGER_POPUP::kDimAlpha, 1e-4);
  EXPECT_EQ(PopupGroup()->alpha, 1.0f) << "the cancelled hide never hides the layer";
  EXPECT_TRUE(PopupGroup()->blocksRaycasts);
  ASSERT_TRUE(SecondWindow());
  EXPECT_EQ(SecondWindow()->typeWindow, windows().WINDOW_RATE);
}

TEST_F(PopupTest, OpenThenCloseAtOnceEndsHidden) {
  gui->OpenWindow(windows().WINDOW_NO_COIN);
  // No frame runs between the two calls, so the show is cancelled before its first step, the one
  // that would raise the layer's alpha.
  gui->OpenWindow(windows().WINDOW_LOADING);
  Run(0.5);
  EXPECT_EQ(PopupGroup()->alpha, 0.0f) << "the cancelled show never shows the layer";
  EXPECT_FALSE(PopupGroup()->blocksRaycasts);
  EXPECT_NEAR(AreaScale(), 0.0f, 1e-5);
}

}  // namespace
