// What the model and start-up report to the achievements: coin credits, paid-out
// scores and play minutes, and the achievements button lit by claimable levels.
#include "CoreTestSupport.h"
#include "achievements/AchievementsManager.h"

using core_test::CoreTest;

namespace {

// Drives the model and checks the levels that arrive in AchievementsManager, and the state of the
// achievements button in the other direction. The day and the random pick are replaced by fixed
// functions, so the same dailies are drawn each time. These hooks are static: they must be set
// before model() or StartCore() first starts the core, and are cleared after the world is closed
// so that other tests do not inherit them.
class AchievementLinks : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Draw "daily_20minutes" and "daily_3000coins" among today's dailies.
    AchievementsManager::dayOfYearClock = [] { return 100; };
    // Gives index 3 of 5, otherwise 2 or the last index if there are fewer: a count of 2 gives 1.
    AchievementsManager::pickRandomIndex = [](int count) { return std::min(count - 1, count == 5 ? 3 : 2); };
  }
  void TearDown() override {
    CoreTest::TearDown();
    AchievementsManager::dayOfYearClock = nullptr;
    AchievementsManager::pickRandomIndex = nullptr;
  }
};

}  // namespace

TEST_F(AchievementLinks, CoinCreditsAndPaidScoresAreReported) {
  Model& m = model();
  ASSERT_NE(AchievementsManager::Q()->Find("daily_3000coins"), nullptr);
  m.Coin(300);
  m.Coin(-100);  // spending is not earning
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("daily_3000coins"), 300);
  m.AddToScoreGamePoint(80);
  m.ScoreToCoin();
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("base_9_takescore"), 80);
  // Paying out 80 points also credits coins, so the daily goes from 300 to 380.
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("daily_3000coins"), 380);
}

TEST_F(AchievementLinks, EveryMinuteOfPlayCountsOne) {
  Model& m = model();
  ASSERT_NE(AchievementsManager::Q()->Find("daily_20minutes"), nullptr);
  m.isPlayRound = true;
  for (int i = 0; i < 130; ++i) m.Update(1.0f);
  // 130 seconds are two whole minutes; the other 10 seconds do not count yet.
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("daily_20minutes"), 2);
  m.isPlayRound = false;
  for (int i = 0; i < 100; ++i) m.Update(1.0f);
  // Those 10 seconds and 100 more would make another minute, so time outside play is not added.
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("daily_20minutes"), 2);
}

TEST_F(AchievementLinks, ClaimableLevelsLightTheAchievementsButton) {
  StartCore();
  ValuesIndication* button = Value(types().INDICATION_BUTTON_ACHIVE);
  ASSERT_EQ(button->GetValue(std::string()), "done");
  AchievementsManager::Q()->OpenRegularAchievement.Invoke();
  EXPECT_EQ(button->GetValue(std::string()), "notification");
  EXPECT_EQ(Store().GetString("qwertrewButtonAchiveSystem.String0"), "notification");

  button->SetValue("done", 0);
  AchievementsManager::SetLevel("secret_3_market", 1);  // a secret becomes claimable
  EXPECT_EQ(button->GetValue(std::string()), "notification");
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("base_5_opensecretachive"), 1);

  // A value the button does not otherwise take, so any write by the daily event would show.
  button->SetValue("other", 0);
  AchievementsManager::Q()->OpenDailyAchievement.Invoke();
  EXPECT_EQ(button->GetValue(std::string()), "other");
}
