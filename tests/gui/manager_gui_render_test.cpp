// Draws the game scene's GUI off-screen: the heads-up display of an ordinary, a steam and
// a boss round and the win and lose dialogs, on a 9 : 16 phone and on taller and wider
// ones. Checks that each part covers the place its layout gives it, and writes the
// pictures as PNG files when BLOTBALL_GUI_SNAPSHOT_DIR names a folder (to look at them).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ManagerGuiFixture.h"
#include "UiSnapshot.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "gui/GUI_Window_Dialog.h"

namespace {

// Each test puts the GUI into a state, lets its fades run, draws one picture and measures how much
// of chosen rectangles is covered. The drawing shows the state at that moment, so Run() has to
// come before Draw().
class RenderTest : public gui_test::ManagerGuiTest {
 protected:
  void SetUp() override {
    ManagerGuiTest::SetUp();
    // The table's camera, so the GUI shares the table's world units as in the game.
    engine::Node* cam = engine::Node::Create("Main Camera");
    cam->SetTag("MainCamera");
    // 10.8 by 19.2 has the same 9 : 16 ratio as the 540 x 960 picture chosen below.
    cam->AddComponent<engine::Camera>()->fitRect = engine::WorldRect{{0, 0}, {10.8f, 19.2f}};
    UseSize(540, 960);
    canvas()->node()->SetActive(false);
    Frame();  // the GUI takes the camera's place before anything is put in world units  // the plain test canvas is not
              // part of this scene
  }
  void TearDown() override {
    // The renderer was made from world(), so it is released before the base class tears down the
    // rest.
    renderer.reset();
    ManagerGuiTest::TearDown();
  }
  // Can be called again within a test: the new renderer replaces the old one, and later drawings
  // have the new size.
  void UseSize(int w, int h) { renderer = gui_test::MakeSnapshotRenderer(world(), w, h); }
  engine::Image Draw(const std::string& name) { return gui_test::DrawOnBackdrop(world(), *renderer, name); }
  // The corners are fractions of the picture, with y counted from the top, so the same numbers
  // serve each size. At 540 x 960 the range 0.09 to 0.11 in y is about pixel rows 86 to 106. The
  // result is a share from 0 to 1.
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    return gui_test::CoveredOnBackdrop(img, x0, y0, x1, y1);
  }
  // Style and level come first because the top bar and the in-game buttons are chosen from them.
  // Passing through loading makes the step to gameplay a real change of screen even when an
  // earlier Play() left the model there, as in the steam and boss test.
  void Play(const char* style, const char* level) {
    model().current_style(style);
    model().current_level(level);
    gui->gui_manager_base->SetTopBoxActual();
    model().typeScreenCurrent(screens().SCREEN_LOADING);
    model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
    gui->OpenWindow(windows().WINDOW_GAMEPLAY);
  }

  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(RenderTest, OrdinaryRoundShowsCounterHandAndBoosts) {
  Play("wood", "3");
  gui->SetIndicationCountBall(true, 3);
  gui->SetTutorHand(true);
  // The hand waits 2 s and is fully faded in 0.3 s into its slide, so 2.3 s catches it visible and
  // about a third of the way down.
  Run(2.3);
  const engine::Image img = Draw("hud_wood");
  EXPECT_GT(Covered(img, 0.02, 0.0, 0.98, 0.06), 0.9) << "the top bar";
  EXPECT_GT(Covered(img, 0.42, 0.09, 0.58, 0.11), 0.6) << "the ball counter under the bar";
  EXPECT_GT(Covered(img, 0.05, 0.1, 0.16, 0.145), 0.3) << "the left boost button in the top corner";
  EXPECT_GT(Covered(img, 0.84, 0.1, 0.95, 0.145), 0.3) << "the right boost button in the top corner";
  EXPECT_GT(Covered(img, 0.46, 0.54, 0.58, 0.62), 0.2) << "the hand near the table's middle";
}

TEST_F(RenderTest, SteamAndBossRounds) {
  Play("steam", "4");
  model().eventTimeSecondUpdate.Invoke(8, 5);
  gui->SetIndicationSteamTimes(true);
  Run(0.5);
  const engine::Image steam = Draw("hud_steam");
  EXPECT_GT(Covered(steam, 0.42, 0.09, 0.58, 0.11), 0.6) << "the time display under the bar";
  // This fade-out is still running when the boss round starts; the 0.5 s run before the next
  // drawing gives it time to finish.
  gui->SetIndicationSteamTimes(false);

  Play("neon", "boss");
  gui->OneTap(true);
  Run(0.5);
  const engine::Image boss = Draw("hud_boss");
  EXPECT_GT(Covered(boss, 0.25, 0.72, 0.75, 0.76), 0.6) << "the one-touch hint";
  // The same rectangle must be more than 0.3 covered in the ordinary round, where the left boost
  // button shows.
  EXPECT_LT(Covered(boss, 0.05, 0.1, 0.16, 0.145), 0.05) << "no boost buttons in a boss round";
  EXPECT_GT(Covered(boss, 0.84, 0.1, 0.95, 0.145), 0.3) << "the replay button";
}

TEST_F(RenderTest, WinAndLoseDialogsOverTheDimmedTable) {
  Play("wood", "5");
  model().typeScreenCurrent(screens().SCREEN_WINDOW_WIN);
  gui->OpenWindow(windows().WINDOW_YOU_WIN);
  // The cast gives null for an empty slot as well as for a window of another class, so the one
  // ASSERT covers both.
  auto* win = dynamic_cast<GUI_Window_Dialog*>(SecondWindow());
  ASSERT_TRUE(win);
  if (win->valueCoin) win->valueCoin->text = "1840";
  if (win->valueCrystal) win->valueCrystal->text = "1";
  win->ShowStarsWin(2, 1);
  Run(1.5);
  const engine::Image w = Draw("win_wood");
  EXPECT_GT(Covered(w, 0.2, 0.4, 0.8, 0.6), 0.9) << "the dialog in the middle";
  // This rectangle lies near the lower left corner, away from the dialog, so any cover found here
  // speaks for the dimming.
  EXPECT_GT(Covered(w, 0.02, 0.9, 0.1, 0.98), 0.0) << "the screen is dimmed";

  // The win dialog has to be closed first, since a second dialog is dropped while one is open.
  gui->OpenWindow(windows().WINDOW_GAMEPLAY);
  Run(0.3);
  model().typeScreenCurrent(screens().SCREEN_WINDOW_LOSE);
  gui->OpenWindow(windows().WINDOW_YOU_LOSE);
  Run(0.5);
  const engine::Image l = Draw("lose_wood");
  EXPECT_GT(Covered(l, 0.2, 0.4, 0.8, 0.6), 0.9);
}

TEST_F(RenderTest, ShopAndAchievementsFillTheScreenOverTheBackdrop) {
  // Both tuples must have the same type to stand in one braced list. They do, because the names
  // are deduced as const char* and not as arrays of different lengths.
  for (auto [screen, window, name] :
       {std::tuple{&TypesScreens::SCREEN_SHOP, &TypesWindows::WINDOW_SHOP, "shop"},
        std::tuple{&TypesScreens::SCREEN_ACHIVE_GIFT, &TypesWindows::WINDOW_ACHIEV, "achievements"}}) {
    Play("steam", "6");
    model().typeScreenCurrent(screens().*screen);
    gui->OpenWindow(windows().*window);
    Run(0.3);
    const engine::Image img = Draw(std::string("base_") + name);
    EXPECT_GT(Covered(img, 0.0, 0.0, 1.0, 1.0), 0.95) << name << ": backdrop, window and bar cover the screen";
    EXPECT_EQ(MainGroup()->alpha, 0.0f) << name << ": no in-game buttons over the window";
    // Empties the base slot, which the two windows share; with the shop still open the
    // achievements request would be dropped.
    gui->OpenWindow(windows().WINDOW_GAMEMENU);
    Run(0.1);
  }
}

TEST_F(RenderTest, TallAndWidePhonesKeepBarsAtTheEdgesAndTheDialogInside) {
  // 444 / 960 is about 0.46, narrower than 9 : 16 (0.5625), and 600 / 800 is 0.75, wider than it,
  // so the layout is tried on both sides of its usual shape.
  for (auto [w, h, name] : {std::tuple{444, 960, "tall"}, std::tuple{600, 800, "wide"}}) {
    UseSize(w, h);
    // Gives the GUI a frame at the new size before the round is set up.
    Frame();
    Play("neon", "2");
    gui->SetIndicationCountBall(true, 2);
    gui->OpenWindow(windows().WINDOW_YOU_LOSE);
    Run(0.5);
    const engine::Image img = Draw(std::string("lose_neon_") + name);
    EXPECT_GT(Covered(img, 0.02, 0.0, 0.98, 0.05), 0.9) << name << ": the bar at the top";
    EXPECT_GT(Covered(img, 0.25, 0.45, 0.75, 0.55), 0.9) << name << ": the dialog in the middle";
    // Closes the dialog so that the next size opens its own instead of having the request dropped.
    gui->OpenWindow(windows().WINDOW_GAMEPLAY);
    Run(0.3);
  }
}

}  // namespace
