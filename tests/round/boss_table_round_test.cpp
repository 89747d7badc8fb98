// The shipped boss table of every style in the real game scene: the round is played with
// one ball and the single touch, the steam style brings no timer to it, and once the touch
// is spent a ball that comes to rest at the flippers loses the round after the wait.
#include <string>

#include "RoundTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "table/ball/BallController.h"

namespace round_test {
namespace {

class BossTableRound : public RoundTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BossTableRound, OneBallOneTouchAndTheWaitAtTheFlippers) {
  const std::string style = GetParam();
  Play(style, "boss");
  Level* table = level();
  ASSERT_NE(table, nullptr) << style << ": the boss table did not load";
  EXPECT_EQ(table->level_name, "boss");
  EXPECT_EQ(table->steamTimer.Get(), nullptr);
  EXPECT_EQ(Counter(), 0) << "the one ball is in play, none is left";
  EXPECT_TRUE(model().isOneTouchMode);

  Launch();
  Frames(2);
  // The ball comes down into the left flipper's corner and lies there; then the touch.
  BallController* ball = table->ballController.Get();
  ASSERT_NE(ball, nullptr);
  ball->node()->SetPosition({-2.1f, -6.3f, 0});
  ball->thisBody->SetVelocity({0, 0});
  Seconds(2.0);
  ASSERT_EQ(screen(), screens().SCREEN_GAMEPLAY) << style << ": lost before the touch";
  Touch(SideScreen::Right, TouchState::TouchIn);
  EXPECT_TRUE(model().isOneTouchModeUseAction);
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER * 0.5);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEPLAY) << style << ": lost before the wait ran out";
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER + 1.0);
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE) << style << ": the resting ball did not lose the round";
}

INSTANTIATE_TEST_SUITE_P(Styles, BossTableRound, ::testing::Values("wood", "steam", "neon"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace round_test
