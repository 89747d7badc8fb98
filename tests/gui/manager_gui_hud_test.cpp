// The heads-up display: the ball counter, the steam time display, the in-game buttons by
// screen, the tutorial hand and the boss level's one-touch hint.
#include <string>

#include <gtest/gtest.h>

#include "ManagerGuiFixture.h"

namespace {

using gui_test::ManagerGuiTest;

class HudTest : public ManagerGuiTest {
 protected:
  GUI_MANAGER_MAIN& hud() { return *gui->gui_manager_main; }
  const std::string& Counter() { return hud().count_ball_indication->text; }
  float CounterAlpha() { return hud().cg_COUNT_BALL->alpha; }
  float HandAlpha() { return hud().cg_TUTOR_HAND->alpha; }
  float HandY() { return hud().cg_TUTOR_HAND->node()->position().y; }
  engine::CanvasGroup* HintGroup() { return gui->textOneTap->GetComponent<engine::CanvasGroup>(); }
};

TEST_F(HudTest, BallCounterCountsDownAndFades) {
  EXPECT_EQ(CounterAlpha(), 0.0f) << "hidden until a ball is ready";
  const char* expected[] = {"X3", "X2", "X1"};
  for (int balls = 3; balls >= 1; --balls) {
    gui->SetIndicationCountBall(true, balls);
    EXPECT_EQ(Counter(), expected[3 - balls]);
    Run(0.2);
    EXPECT_GT(CounterAlpha(), 0.5f) << "out-cubic: mostly in by half the fade";
    Run(0.22);
    EXPECT_NEAR(CounterAlpha(), 1.0f, 1e-5);
    // The ball is launched: the counter fades out and keeps its text.
    gui->SetIndicationCountBall(false, 3);
    Run(0.2);
    EXPECT_LT(CounterAlpha(), 1.0f);
    EXPECT_GT(CounterAlpha(), 0.5f) << "in-cubic: slow at first";
    Run(0.22);
    EXPECT_NEAR(CounterAlpha(), 0.0f, 1e-5);
    EXPECT_EQ(Counter(), expected[3 - balls]) << "hiding leaves the text";
  }
  gui->SetIndicationCountBall(true, 0);
  EXPECT_EQ(Counter(), "X0");
}

TEST_F(HudTest, ANewCounterFadeReplacesTheRunningOne) {
  gui->SetIndicationCountBall(true, 3);
  Run(0.1);
  gui->SetIndicationCountBall(false);
  Run(0.5);
  EXPECT_NEAR(CounterAlpha(), 0.0f, 1e-5) << "the show fade no longer pulls it up";
}

TEST_F(HudTest, SteamDisplayFadesInAndOut) {
  engine::CanvasGroup* steam = hud().cg_STEAM_TIMES;
  ASSERT_TRUE(steam);
  gui->SetIndicationSteamTimes(true);
  Run(0.42);
  EXPECT_NEAR(steam->alpha, 1.0f, 1e-5);
  gui->SetIndicationSteamTimes(false);
  Run(0.42);
  EXPECT_NEAR(steam->alpha, 0.0f, 1e-5);
}

TEST_F(HudTest, SteamDisplayShowsTheRoundTimersSeconds) {
  engine::Text* t = hud().cg_STEAM_TIMES->node()->Find("value")->GetComponent<engine::Text>();
  ASSERT_TRUE(t);
  model().eventTimeSecondUpdate.Invoke(4, 5);
  EXPECT_EQ(t->text, "45");
  model().eventTimeSecondUpdate.Invoke(0, 7);
  EXPECT_EQ(t->text, "7");
}

// Which of the five in-game buttons show on a screen and level: left boost, right
// boost, achievements, shop, boss replay ('-' for left as it was).
struct ButtonsCase {
  TypeScreen* TypesScreens::*screen;
  const char* level;
  const char* shown;
};

TEST_F(HudTest, InGameButtonsFollowTheScreen) {
  const ButtonsCase cases[] = {
      {&TypesScreens::SCREEN_GAMEMENU, "1", "00110"},   {&TypesScreens::SCREEN_GAMEMENU, "boss", "00110"},
      {&TypesScreens::SCREEN_GAMEPLAY, "1", "11000"},   {&TypesScreens::SCREEN_GAMEPLAY, "boss", "00001"},
      {&TypesScreens::SCREEN_GAMEPLAY, "20", "11000"},  {&TypesScreens::SCREEN_LOADING, "1", "00000"},
      {&TypesScreens::SCREEN_WINDOW_WIN, "1", "-----"}, {&TypesScreens::SCREEN_SHOP, "boss", "-----"},
  };
  ButtonGameMenu* b[] = {hud().buttonGameMenuLeftBoost, hud().buttonGameMenuRightBoost, hud().buttonGameMenuLeftAchive,
                         hud().buttonGameMenuRightShop, hud().buttonGameMenuRightBossReplay};
  for (ButtonGameMenu* x : b) ASSERT_TRUE(x) << "all five buttons are built";
  for (const ButtonsCase& c : cases) {
    // A known pattern to see what a screen leaves alone.
    for (int i = 0; i < 5; ++i) b[i]->IsVisible(i % 2 == 0);
    model().current_level(c.level);
    hud().SwitchButtons(screens().*c.screen);
    std::string shown;
    for (int i = 0; i < 5; ++i) shown += b[i]->IsVisible() ? '1' : '0';
    const std::string want = std::string(c.shown) == "-----" ? "10101" : c.shown;
    EXPECT_EQ(shown, want) << "screen " << (screens().*c.screen)->_text << ", level " << c.level;
  }
}

TEST_F(HudTest, AScreenChangeSwitchesTheInGameButtons) {
  model().current_level("boss");
  model().typeScreenCurrent(screens().SCREEN_GAMEMENU);
  EXPECT_TRUE(hud().buttonGameMenuRightShop->IsVisible());
  EXPECT_FALSE(hud().buttonGameMenuRightBossReplay->IsVisible());
  model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
  EXPECT_FALSE(hud().buttonGameMenuRightShop->IsVisible());
  EXPECT_TRUE(hud().buttonGameMenuRightBossReplay->IsVisible());
  EXPECT_FALSE(hud().buttonGameMenuLeftBoost->IsVisible());
}

TEST_F(HudTest, InGameButtonsSitInTheTopCornersUnderTheBar) {
  for (auto [b, x] :
       {std::pair{hud().buttonGameMenuLeftBoost, -430.0f}, std::pair{hud().buttonGameMenuLeftAchive, -430.0f},
        std::pair{hud().buttonGameMenuRightBoost, 430.0f}, std::pair{hud().buttonGameMenuRightShop, 430.0f},
        std::pair{hud().buttonGameMenuRightBossReplay, 430.0f}}) {
    ASSERT_TRUE(b);
    EXPECT_EQ(b->node()->parent(), hud().node());
    EXPECT_EQ(engine::EnsureRect(b->node())->anchorMin(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(engine::EnsureRect(b->node())->anchoredPosition(), engine::Vec2(x, -235));
    EXPECT_EQ(b->node()->localScale(), engine::Vec3(1));
  }
  ASSERT_FALSE(hud().buttonGameMenuLeftBoost->listBack.empty());
  EXPECT_EQ(hud().buttonGameMenuLeftBoost->listBack[0]->imageFill->fillAmount, 1.0f) << "boost fills start full";
}

TEST_F(HudTest, TutorialHandWaitsThenLoopsEvery1_3Seconds) {
  hud().cg_TUTOR_HAND->node()->SetPosition({3, 4, 0});
  gui->SetTutorHand(true);
  EXPECT_EQ(hud().cg_TUTOR_HAND->node()->position(), engine::Vec3(0, 0, 0));
  Run(1.9);
  EXPECT_EQ(HandAlpha(), 0.0f) << "nothing during the first 2 s";
  EXPECT_EQ(HandY(), 0.0f);
  // Loop k starts at 2 + 1.3 k: the hand fades in while sliding one unit down, fades out
  // near the bottom, jumps back while invisible and waits.
  Run(0.1 + 0.3);  // 0.3 s into loop 0
  EXPECT_NEAR(HandAlpha(), 1.0f, 1e-5);
  EXPECT_NEAR(HandY(), -0.3f / 0.9f, 0.03);
  Run(0.6);  // 0.9 s in: at the bottom, faded out
  EXPECT_NEAR(HandY(), -1.0f, 0.03);
  EXPECT_NEAR(HandAlpha(), 0.0f, 0.02);
  Run(0.2);  // 1.1 s in: back at the top, still invisible
  EXPECT_NEAR(HandY(), 0.0f, 1e-4);
  EXPECT_EQ(HandAlpha(), 0.0f);
  Run(0.2 + 0.3);  // 0.3 s into loop 1: the same as in loop 0
  EXPECT_NEAR(HandAlpha(), 1.0f, 1e-5);
  EXPECT_NEAR(HandY(), -0.3f / 0.9f, 0.03);
  Run(1.3 * 5);  // 0.3 s into loop 6
  EXPECT_NEAR(HandY(), -0.3f / 0.9f, 0.03);

  // The first joystick press hides it: a quick fade, then back to the start.
  gui->SetTutorHand(false);
  Run(0.12);
  EXPECT_NEAR(HandAlpha(), 0.0f, 1e-5);
  EXPECT_EQ(hud().cg_TUTOR_HAND->node()->position(), engine::Vec3(0, 0, 0));
  Run(3);
  EXPECT_EQ(HandAlpha(), 0.0f) << "no loop runs after hiding";
  EXPECT_EQ(HandY(), 0.0f);
}

// A table whose good pull leans to one side: the hand slides along that pull, a pull of
// 1.5 table units being its usual one-unit slide.
TEST_F(HudTest, TutorialHandSlidesAlongTheTablesPull) {
  gui->SetTutorHand(true, {-0.388f, -1.449f});
  Run(2.0 + 0.9);  // the end of the first slide
  const engine::Vec3 p = hud().cg_TUTOR_HAND->node()->position();
  EXPECT_NEAR(p.x, -0.388f / 1.5f, 0.03);
  EXPECT_NEAR(p.y, -1.449f / 1.5f, 0.03);
  Run(0.2);
  EXPECT_NEAR(hud().cg_TUTOR_HAND->node()->position().x, 0.0f, 1e-4) << "back at its rest between slides";
}

TEST_F(HudTest, TutorialHandHiddenWithinTwoSecondsNeverLoops) {
  gui->SetTutorHand(true);
  Run(1.5);
  gui->SetTutorHand(false);
  Run(4);
  EXPECT_EQ(HandAlpha(), 0.0f);
  EXPECT_EQ(HandY(), 0.0f);
}

// The round shows the hand at every new ball while the tutorial lasts and hides it at
// every joystick press: showing again restarts the 2 s wait and never stacks loops.
TEST_F(HudTest, TutorialHandComesBackAtEveryBallWithOneLoop) {
  for (int ball = 0; ball < 3; ++ball) {
    gui->SetTutorHand(true);
    Run(2.3);
    EXPECT_NEAR(HandAlpha(), 1.0f, 1e-5) << "ball " << ball;
    gui->SetTutorHand(false);
    Run(0.5);
    EXPECT_EQ(HandAlpha(), 0.0f) << "ball " << ball;
  }
  gui->SetTutorHand(true);
  gui->SetTutorHand(true);  // shown twice in a row: still one loop
  Run(2.3);
  EXPECT_NEAR(HandY(), -0.3f / 0.9f, 0.03);
  Run(1.3);
  EXPECT_NEAR(HandY(), -0.3f / 0.9f, 0.03) << "a second loop would move the hand at twice the pace";
}

TEST_F(HudTest, OneTouchHintPulsesInBossRoundsAndFadesAway) {
  ASSERT_TRUE(gui->textOneTap);
  EXPECT_FALSE(gui->textOneTap->activeSelf()) << "hidden until a boss round starts";
  gui->OneTap(true);
  EXPECT_TRUE(gui->textOneTap->activeSelf());
  Run(0.4);
  EXPECT_NEAR(HintGroup()->alpha, 1.0f, 1e-4);
  Run(0.4);
  EXPECT_NEAR(HintGroup()->alpha, ManagerGUI::kOneTapLow, 0.02) << "down to half";
  Run(0.4);
  EXPECT_NEAR(HintGroup()->alpha, 1.0f, 0.02) << "and up again";
  float lo = 1, hi = 0;
  for (int i = 0; i < 80; ++i) {
    Frame();
    lo = std::min(lo, HintGroup()->alpha);
    hi = std::max(hi, HintGroup()->alpha);
  }
  EXPECT_GT(lo, 0.45f) << "the pulse stays between half and full";
  EXPECT_GT(hi, 0.95f);

  // The player's single touch: the hint fades out and goes away.
  gui->OneTap(false);
  Run(0.2);
  EXPECT_TRUE(gui->textOneTap->activeSelf());
  Run(0.24);
  EXPECT_NEAR(HintGroup()->alpha, 0.0f, 1e-5);
  EXPECT_FALSE(gui->textOneTap->activeSelf());
  Run(1);
  EXPECT_NEAR(HintGroup()->alpha, 0.0f, 1e-5) << "no pulse is left running";
}

TEST_F(HudTest, OneTouchHintSwitchedOnTwicePulsesOnce) {
  gui->OneTap(true);
  Run(0.2);
  gui->OneTap(true);
  Run(0.42);
  EXPECT_NEAR(HintGroup()->alpha, 1.0f, 1e-4);
  gui->OneTap(false);
  Run(0.42);
  EXPECT_NEAR(HintGroup()->alpha, 0.0f, 1e-5);
  EXPECT_FALSE(gui->textOneTap->activeSelf());
  // Switched on again before the fade-out ends: the old fade cannot deactivate it.
  gui->OneTap(true);
  Run(0.1);
  gui->OneTap(false);
  Run(0.1);
  gui->OneTap(true);
  Run(1.0);
  EXPECT_TRUE(gui->textOneTap->activeSelf());
  EXPECT_GT(HintGroup()->alpha, 0.45f);
}

}  // namespace
