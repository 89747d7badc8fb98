// A round from the scene start through launches, lost balls and the end.
#include "RoundTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "input/Joystick.h"
#include "table/Level.h"
#include "table/ball/BallController.h"

namespace round_test {
namespace {

using LifecycleTest = RoundTest;

// The first ball is taken from the counter at the start, so 3 balls leave 2, while the display
// counts the ball in play too and shows "X3". A loss with balls left returns to StartBall; a loss
// with the counter at 0 ends the round.
TEST_F(LifecycleTest, OrdinaryRoundCountsItsBallsDownAndIsLostAfterTheLast) {
  SetBallsPerRound(3);
  GameManager* gm = Play("wood", "1");
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(Counter(), 2);
  EXPECT_EQ(CounterText(), "X3");
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
  EXPECT_FALSE(model().isPlayRound);

  // Ball 0 leaves the counter at 1 and shows "X2"; ball 1 leaves 0 and shows "X1".
  const char* shown[] = {"X2", "X1"};
  for (int ball = 0; ball < 2; ++ball) {
    Launch();
    EXPECT_EQ(screen(), screens().SCREEN_GAMEPLAY);
    EXPECT_EQ(input()->state(), TypeStateInput::PlayGame);
    EXPECT_TRUE(model().isPlayRound);
    LoseBall();
    EXPECT_EQ(Counter(), 1 - ball);
    EXPECT_EQ(CounterText(), shown[ball]);
    EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
  }
  // The counter is already 0 here, but the last ball is still to be played, so it launches
  // normally and only its loss opens the lose window.
  Launch();
  LoseBall();
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
  EXPECT_EQ(input()->state(), TypeStateInput::None);
  EXPECT_FALSE(model().isPlayRound);
  EXPECT_FALSE(gm->isWinOver);
}

// The first report takes the counter from 2 to 1 and ends play until the next launch. If the
// second were accepted, one lost ball would cost two and leave 0.
TEST_F(LifecycleTest, ASecondEndReportForTheSameBallIsIgnored) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  LoseBall();
  LoseBall();  // the ball is not in play any more
  EXPECT_EQ(Counter(), 1);
  EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
}

// Covers both ways a steam round can end, with a replay between them. The counter is 0 from the
// start, so no spare ball softens the first loss.
TEST_F(LifecycleTest, SteamRoundEndsAtItsFirstLostBallOrWhenTheTimeRunsOut) {
  Play("steam", "1");
  EXPECT_EQ(Counter(), 0);
  EXPECT_FLOAT_EQ(model().Timer, data().TIME_ROUND_GAME);
  Launch();
  LoseBall();
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);

  // Taken before the click, since WaitForNewScene recognises the new round by this manager being
  // gone.
  GameManager* old = manager();
  Click(buttons().BUTTON_HOME);  // replay the lost round
  ASSERT_NE(WaitForNewScene(old), nullptr);
  Launch();
  // 0.05 s is two and a half frames of 0.02 s, so the five frames below are enough to pass zero.
  model().Timer = 0.05f;
  Frames(5);  // the model's clock runs out and reports the time-out
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
  EXPECT_FALSE(model().isPlayRound);
}

// The boss table shows no time, so no clock may end its round: only the lost ball does.
TEST_F(LifecycleTest, SteamBossRoundIsNotLostToAnUnseenClock) {
  Play("steam", "boss");
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->steamTimer.Get(), nullptr);
  Launch();
  model().Timer = 0.05f;
  Frames(5);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEPLAY) << "the round was lost to a clock the table does not show";
  EXPECT_TRUE(model().isPlayRound);
  LoseBall();
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
}

TEST_F(LifecycleTest, BossRoundHasOneBallAndNoCounterOrTimeDisplay) {
  PlayPlaced("wood", "boss");
  EXPECT_EQ(Counter(), 0);
  EXPECT_TRUE(model().isOneTouchMode);
  EXPECT_FALSE(model().isOneTouchModeUseAction);
  ManagerGUI* gui = world().FindFirst<ManagerGUI>();
  ASSERT_NE(gui, nullptr);
  ASSERT_NE(gui->textOneTap, nullptr);
  EXPECT_FALSE(gui->textOneTap->activeSelf());
  Launch();
  EXPECT_TRUE(gui->textOneTap->activeSelf());  // the one-touch hint at launch
  LoseBall();
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
  EXPECT_TRUE(Value(ind().INDICATION_BOSS_ONEC_ATTEMPT)->GetBool(0));
}

// The int holds the presses still to be shown and the bool marks the tutorial as finished. It goes
// 2, 1, 0, the bool turns true on reaching 0, and a further press must not take the count below
// zero.
TEST_F(LifecycleTest, TutorialHandCountsJoystickPressesDown) {
  ValuesIndication* tutor = Value(ind().INDICATION_TUTOR);
  tutor->SetValue(2, 0);
  SetBallsPerRound(3);
  Play("wood", "1");
  input()->EventJoystickStartAnimation();
  EXPECT_EQ(tutor->GetInt(0), 1);
  EXPECT_FALSE(tutor->GetBool(0));
  input()->EventJoystickStartAnimation();
  EXPECT_EQ(tutor->GetInt(0), 0);
  EXPECT_TRUE(tutor->GetBool(0));
  input()->EventJoystickStartAnimation();
  EXPECT_EQ(tutor->GetInt(0), 0);  // over for good
}

// The launch travels through a shared action record: direction in v2List, pull in floatList, one
// entry each. The sizes are asserted first because indexing an empty list would be undefined.
TEST_F(LifecycleTest, LaunchSendsDirectionAndPullAndScoresTheStart) {
  SetBallsPerRound(3);
  Play("wood", "1");
  const int before = Score();
  input()->EventJoystick({0.6f, 0.8f}, 0.5f);
  ScriptableLevelAction* a = data().typesLevelAction.LEVEL_ACTION_START_BALL;
  ASSERT_EQ(a->v2List.size(), 1u);
  EXPECT_FLOAT_EQ(a->v2List[0].x, 0.6f);
  ASSERT_EQ(a->floatList.size(), 1u);
  EXPECT_FLOAT_EQ(a->floatList[0], 0.5f);
  EXPECT_EQ(Score(), before + data().gamesPoints.GAME_POINT_START_BALL);
}

// The score is cleared inside the click, before the menu loads, and never turns into coins. Level
// 2 is played so that the switch to level 1 can be seen.
TEST_F(LifecycleTest, BackDuringPlayDiscardsTheScoreAndLoadsTheMenu) {
  SetBallsPerRound(3);
  GameManager* old = Play("wood", "2");
  Launch();
  model().AddToScoreGamePoint(120);
  const int coins = model().Coin();
  Click(buttons().BUTTON_BACK);
  EXPECT_EQ(screen(), screens().SCREEN_LOADING);
  EXPECT_TRUE(input()->isBlockButtons);
  EXPECT_EQ(Score(), 0);
  ASSERT_NE(WaitForNewScene(old), nullptr);
  EXPECT_EQ(scenes().currentSceneName(), "Menu");
  EXPECT_EQ(model().Coin(), coins);
  // The stand-in menu starts level 1 of the style.
  EXPECT_EQ(model().current_level(), "1");
  EXPECT_EQ(model().current_style(), "wood");
}

// BACK leaves an unfinished round the same way whatever the ball is doing: the score is
// discarded and the menu loads. After a lost ball the next one waits in the ready-to-launch
// state, as at the start.
enum class BallMoment { BeforeTheFirstLaunch, InPlay, WaitingAfterALostBall };

class BackLeavesTheRound : public RoundTest, public ::testing::WithParamInterface<BallMoment> {};

TEST_P(BackLeavesTheRound, DiscardingTheScoreAndLoadingTheMenu) {
  SetBallsPerRound(3);
  GameManager* old = Play("wood", "2");
  model().AddToScoreGamePoint(120);
  if (GetParam() != BallMoment::BeforeTheFirstLaunch) Launch();
  if (GetParam() == BallMoment::WaitingAfterALostBall) {
    LoseBall();
    EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU) << "the next ball waits ready to launch";
    EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
    EXPECT_FALSE(model().isPlayRound);
  }
  const int coins = model().Coin();
  Click(buttons().BUTTON_BACK);
  EXPECT_EQ(screen(), screens().SCREEN_LOADING);
  EXPECT_EQ(Score(), 0);
  EXPECT_FALSE(model().isPlayRound);
  ASSERT_NE(WaitForNewScene(old), nullptr);
  EXPECT_EQ(scenes().currentSceneName(), "Menu");
  EXPECT_EQ(model().Coin(), coins);
}

INSTANTIATE_TEST_SUITE_P(Moments, BackLeavesTheRound,
                         ::testing::Values(BallMoment::BeforeTheFirstLaunch, BallMoment::InPlay,
                                           BallMoment::WaitingAfterALostBall),
                         [](const auto& p) {
                           switch (p.param) {
                             case BallMoment::BeforeTheFirstLaunch: return std::string("BeforeTheFirstLaunch");
                             case BallMoment::InPlay: return std::string("InPlay");
                             default: return std::string("WaitingAfterALostBall");
                           }
                         });

}  // namespace
}  // namespace round_test

namespace round_test {
namespace {

// The real table: a launched ball that nobody flips drains into the dead pit, which
// costs a ball and counts as falling between the flippers. A drain soon after the launch
// is saved once: the ball waits at its start point to be launched again.
TEST_F(LifecycleTest, UnplayedBallDrainsIntoTheDeadPit) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  int saves = 0;
  level()->eventBallSaved.Subscribe([&]() { ++saves; });
  for (int i = 0; i < 3000 && Counter() == 2; ++i) {
    Frames(1);
    if (saves == 1 && input()->state() == TypeStateInput::StartBall &&
        !level()->ballController->IsEnableGravitation()) {
      ++saves;  // launch the saved ball once more
      Launch();
    }
  }
  EXPECT_LE(saves, 2);
  EXPECT_EQ(Counter(), 1);
  EXPECT_EQ(CounterText(), "X2");
  EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
  EXPECT_EQ(Achievement("secret_1_betweenflipper"), 1);
}

}  // namespace
}  // namespace round_test

namespace round_test {
namespace {

// The real round: a ball that drains within the table's ball-save window waits at its
// start point again with the pull enabled, costs no ball, and the next launch plays on;
// the same ball draining again costs a ball as usual.
TEST_F(LifecycleTest, EarlyDrainIsSavedOnceAndTheBallCanBeLaunchedAgain) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  Frames(2);
  ASSERT_TRUE(level()->ballSave.armed());
  const auto drain = [&] {
    BallController* ball = level()->ballController.Get();
    ball->node()->SetPosition({0, -8.3f, 0});
    ball->thisBody->SetVelocity({0, -3.0f});
    Frames(15);
  };
  drain();
  EXPECT_EQ(Counter(), 2) << "a saved ball costs nothing";
  EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
  ASSERT_NE(input()->joystick.Get(), nullptr);
  EXPECT_TRUE(input()->joystick->IsEnabled()) << "the pull must work again for the saved ball";
  EXPECT_FALSE(level()->ballController->IsEnableGravitation());
  Launch();
  Frames(2);
  EXPECT_EQ(input()->state(), TypeStateInput::PlayGame);
  EXPECT_FALSE(level()->ballSave.armed()) << "one save per ball";
  drain();
  for (int i = 0; i < 200 && Counter() == 2; ++i) Frames(1);
  EXPECT_EQ(Counter(), 1);
}

}  // namespace
}  // namespace round_test
