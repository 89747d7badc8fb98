// The model's clocks: the steam round timer and its digits, the boost cooldowns, the
// coin-video cooldown (also across a restart) and the rewarded-video outcomes.
#include "CoreTestSupport.h"
#include "core/DateTimeBinary.h"

using core_test::CoreTest;

namespace {

// Fixture that puts a fresh model into a running steam round and records each digits report as a
// pair, tens first, then units. A test that needs another style or a stopped round switches it in
// its own body.
class Clocks : public CoreTest {
 protected:
  // The base set-up goes first because model() reaches the core through the world it opens.
  void SetUp() override {
    CoreTest::SetUp();
    model().current_style("steam");
    model().isPlayRound = true;
    model().eventTimeSecondUpdate.Subscribe([this](int tens, int units) { reports.push_back({tens, units}); });
  }
  std::vector<std::pair<int, int>> reports;
};

}  // namespace

TEST_F(Clocks, TensChangeThenUnitsChangeGiveTwoReports) {
  Model& m = model();
  // timer_number2 holds the tens and timer_number1 the units. Both are set by hand to match 10.2,
  // and the list is cleared so that only what Update reports counts. 10.2 - 0.3 = 9.9 turns the
  // tens from 1 to 0 while the units are still 0, giving {0, 0}; then the units go to 9, giving
  // {0, 9}.
  m.Timer = 10.2f;
  m.timer_number2_last(1);
  m.timer_number1_last(0);
  reports.clear();
  m.Update(0.3f);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}, {0, 9}}));
  m.Update(0.1f);  // 9.8: same digits
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(Clocks, TimeOutIsRaisedOnceAndTheTimerStopsAtZero) {
  Model& m = model();
  int timeouts = 0;
  m.eventTimeout.Subscribe([&] {
    ++timeouts;
    m.isPlayRound = false;  // the round controller ends the round
  });
  m.ResetTimer();
  EXPECT_FLOAT_EQ(m.Timer, data().TIME_ROUND_GAME);
  // 0.5 - 0.7 would be -0.2, but the timer is clamped, so the comparison with zero can be exact.
  // The handler has ended play by then, and the two further updates raise no second timeout.
  m.Timer = 0.5f;
  m.Update(0.7f);
  EXPECT_EQ(m.Timer, 0.0f);
  m.Update(0.7f);
  m.Update(0.7f);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(m.timer_number2_last(), 0);
  EXPECT_EQ(m.timer_number1_last(), 0);
}

TEST_F(Clocks, TimerRunsOnlyInPlayInTheSteamStyle) {
  Model& m = model();
  m.Timer = 50;
  m.isPlayRound = false;
  m.Update(1);
  EXPECT_FLOAT_EQ(m.Timer, 50);
  m.isPlayRound = true;
  m.current_style("wood");
  m.Update(1);
  EXPECT_FLOAT_EQ(m.Timer, 50);
  m.ResetTimer();  // not steam: unchanged
  EXPECT_FLOAT_EQ(m.Timer, 50);
  // Neither call depends on the steam style: 50 + 30 - 5 = 75.
  m.Boost30Sec();
  m.Button5SecPressed();
  EXPECT_FLOAT_EQ(m.Timer, 75);
}

TEST_F(Clocks, BoostCooldownRunsOutToNotification) {
  Model& m = model();
  m.current_style("wood");
  // One value keeps a list per type, and the argument of GetValue picks the list: 0.0f reads the
  // seconds left, false the free flag, a string the state.
  ValuesIndication* left = m.valueLeftBoost();
  ValuesIndication* right = m.valueRightBoost();
  right->SetValue(true, 0);  // free already: does not count down
  const float full = data().TIME_ACTIVATE_LEFT_BOOST;
  m.Update(1.0f);
  EXPECT_FLOAT_EQ(left->GetValue(0.0f), full - 1.0f);
  EXPECT_FLOAT_EQ(right->GetValue(0.0f), data().TIME_ACTIVATE_RIGHT_BOOST);
  m.isPlayRound = false;
  m.Update(5.0f);
  EXPECT_FLOAT_EQ(left->GetValue(0.0f), full - 1.0f);
  m.isPlayRound = true;
  // At most 100 steps of half a second, so a cooldown that doesn't run out fails the checks below
  // instead of hanging the test.
  for (int i = 0; i < 100 && !left->GetValue(false); ++i) m.Update(0.5f);
  EXPECT_EQ(left->GetValue(0.0f), 0.0f);
  EXPECT_TRUE(left->GetValue(false));
  EXPECT_EQ(left->GetValue(std::string()), "notification");
  // Round values: restoring gives the full cooldown back.
  left->RecoveryValue();
  EXPECT_FLOAT_EQ(left->GetValue(0.0f), full);
  EXPECT_FALSE(left->GetValue(false));
}

namespace {

// Fixture whose clock stands still between calls of At, so a test sets the elapsed time exactly
// and needn't wait for it.
class CoinVideo : public CoreTest {
 protected:
  // Moves the model's clock to from + seconds.
  void At(std::int64_t from, double seconds) {
    // The binary form carries kind flags in its top bits, so seconds can't be added to it
    // directly; the sum is made on plain UTC ticks and packed again.
    const std::int64_t t = datetime_binary::FromUtcTicks(
        datetime_binary::ToUtcTicks(from) + static_cast<std::int64_t>(seconds * datetime_binary::kTicksPerSecond));
    // The hook belongs to the present model, so At has to be called again after a Restart.
    model().nowBinary = [t] { return t; };
  }
  std::int64_t start = datetime_binary::Now();
};

}  // namespace

TEST_F(CoinVideo, CompletedVideoPaysAndStartsTheCooldown) {
  Model& m = model();
  ValuesIndication* ads = m.TIMER_ADS();
  At(start, 0);
  m.ShowRewardVideo200Coin_CompleteDone();  // not asked for: pays nothing
  EXPECT_EQ(m.Coin(), 500);
  EXPECT_FALSE(ads->GetValue(false));

  m.isShowRewardVideo200Coin = true;
  m.ShowRewardVideo200Coin_CompleteDone();
  EXPECT_EQ(m.Coin(), 700);
  EXPECT_FALSE(m.isShowRewardVideo200Coin);
  EXPECT_TRUE(ads->GetValue(false));
  EXPECT_EQ(ads->GetValue(std::string()), std::to_string(start));
  EXPECT_EQ(Store().GetString("qwertrewTimerAdsSystem.String0"), std::to_string(start));
  EXPECT_LT(start, 0);  // the local-kind flag sits in the sign bit

  m.isShowRewardVideo200Coin = true;
  m.ShowRewardVideo200Coin_CompleteFail();
  EXPECT_FALSE(m.isShowRewardVideo200Coin);
  EXPECT_EQ(m.Coin(), 700);
}

TEST_F(CoinVideo, CooldownKeepsRunningAcrossARestart) {
  At(start, 0);
  model().isShowRewardVideo200Coin = true;
  model().ShowRewardVideo200Coin_CompleteDone();
  Restart();
  ValuesIndication* ads = model().TIMER_ADS();
  At(start, 700);
  model().Update(0.02f);  // runs out of play too
  // The time left comes from the stored start moment, not from the length of the step: a cooldown
  // of 720 seconds less 700 leaves 20, though Update was told only 0.02.
  EXPECT_NEAR(ads->GetValue(0.0f), 20.0f, 1e-3);
  EXPECT_TRUE(ads->GetValue(false));
  EXPECT_NEAR(Store().GetFloat("qwertrewTimerAdsSystem.Single0"), 20.0f, 1e-3);
  At(start, 720);
  model().Update(0.02f);
  EXPECT_FALSE(ads->GetValue(false));
  EXPECT_EQ(Store().GetInt("qwertrewTimerAdsSystem.Boolean0", -1), 0);
}

TEST_F(CoinVideo, DamagedOrFutureStartMomentsDoNotTrapThePlayer) {
  ValuesIndication* ads = model().TIMER_ADS();
  // The flag is raised by hand with an unreadable start moment; the next update frees the video at
  // once.
  ads->SetValue(true, 0);
  ads->SetValue("not a date", 0);
  model().Update(0.02f);
  EXPECT_FALSE(ads->GetValue(false));

  // The device clock went back a day: the cooldown restarts from now, not a day long.
  At(start, 0);
  ads->SetValue(true, 0);
  ads->SetValue(std::to_string(datetime_binary::FromUtcTicks(datetime_binary::ToUtcTicks(start) +
                                                             86400 * datetime_binary::kTicksPerSecond)),
                0);
  model().Update(0.02f);
  EXPECT_EQ(ads->GetValue(std::string()), std::to_string(start));
  // Counted from the replaced start moment, 720 seconds are the whole cooldown again.
  At(start, 720);
  model().Update(0.02f);
  EXPECT_FALSE(ads->GetValue(false));
}

TEST(DateTimeBinaryForm, RoundTripsAndReadsEveryKind) {
  const std::int64_t ticks = 638000000000000000ll;  // a moment in 2022
  EXPECT_EQ(datetime_binary::ToUtcTicks(datetime_binary::FromUtcTicks(ticks)), ticks);
  EXPECT_EQ(datetime_binary::ToUtcTicks(ticks | 0x4000000000000000ll), ticks);  // UTC kind
  EXPECT_EQ(datetime_binary::ToUtcTicks(ticks), ticks);                         // unspecified
  // Local-kind values are negative as signed numbers, so the parser has to take a minus sign. The
  // empty text, trailing characters and a number too big for 64 bits are refused.
  EXPECT_EQ(datetime_binary::Parse("-8585000000000000000"), -8585000000000000000ll);
  EXPECT_FALSE(datetime_binary::Parse(""));
  EXPECT_FALSE(datetime_binary::Parse("12x"));
  EXPECT_FALSE(datetime_binary::Parse("99999999999999999999999"));
}

namespace {

class BallVideo : public CoreTest {
 protected:
  ValuesIndication* balls() { return Value(types().INDICATION_BALLS); }
  // Marks ball b as the one whose video is under way, with `left` videos still needed.
  void Watching(int b, int left) {
    // Slot b of the string list is the ball's state and slot b of the int list its videos still
    // needed. The index and the flag in the model say which ball the next outcome belongs to.
    balls()->SetValue("process_reward", b);
    balls()->SetValue(left, b);
    model().indexBallReward = b;
    model().isProcessBallReward = true;
  }
};

}  // namespace

TEST_F(BallVideo, CompletedVideoCountsForTheWatchedBall) {
  struct Case {
    int left;
    const char* state;
    int leftAfter;
  };
  // The last video needed leaves the empty state, which means owned; with 3 needed the count drops
  // to 2 and the ball goes back to "reward". Watching rewrites both slots, so the second case
  // doesn't see the first one's result.
  for (Case c : {Case{1, "", 0}, Case{3, "reward", 2}}) {
    Watching(2, c.left);
    model().ShowRewardVideoShopBall();
    EXPECT_EQ(balls()->GetValue("", 2), c.state) << c.left;
    EXPECT_EQ(balls()->GetValue(0, 2), c.leftAfter) << c.left;
    EXPECT_EQ(Store().GetString("qwertrewBallsSystem.String2"), c.state);
    EXPECT_FALSE(model().isProcessBallReward);
  }
}

TEST_F(BallVideo, UnwatchedVideoCountsNothing) {
  Watching(1, 2);
  balls()->SetValue("process_reward", 3);  // a leftover mark of an earlier video
  // With nothing left to watch, the leftover mark on ball 3 resolves to owned, while ball 1 keeps
  // its 2.
  balls()->SetValue(0, 3);
  const int coins = model().Coin();
  model().NoShowRewardVideoShopBall();
  EXPECT_EQ(balls()->GetValue("", 1), "reward");
  EXPECT_EQ(balls()->GetValue(0, 1), 2);
  EXPECT_EQ(balls()->GetValue("", 3), "");
  EXPECT_EQ(model().Coin(), coins);
  EXPECT_FALSE(model().isProcessBallReward);
}

TEST_F(BallVideo, LeftoverMarksOfOtherBallsAreNotCounted) {
  Watching(1, 2);
  balls()->SetValue("process_reward", 2);
  balls()->SetValue(3, 2);
  model().ShowRewardVideoShopBall();
  EXPECT_EQ(balls()->GetValue(0, 1), 1);
  EXPECT_EQ(balls()->GetValue(0, 2), 3);
  // The stale mark is cleared back to "reward", but the count of 3 stays, since the video was for
  // ball 1.
  EXPECT_EQ(balls()->GetValue("", 2), "reward");
}

TEST_F(BallVideo, WithoutTheAdvertisingWrapperNothingIsAskedOrMarked) {
  model().ShowRewardVideo(1);
  model().ShowRewardVideo200Coin();
  EXPECT_EQ(balls()->GetValue("", 1), "reward");
  EXPECT_FALSE(model().isProcessBallReward);
  EXPECT_FALSE(model().isShowRewardVideo200Coin);
}

TEST_F(Clocks, CoreStepsTheModelEveryFrameInAnyScene) {
  Model& m = model();
  m.Timer = 30;
  world().Tick(0.25);
  EXPECT_NEAR(m.Timer, 29.75f, 1e-4);
  world().CreateScene("GAME_SCENE");  // the core lives on across scenes
  world().Tick(0.25);
  EXPECT_NEAR(m.Timer, 29.5f, 1e-4);
}
