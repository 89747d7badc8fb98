// The daily set: drawn at the first start of a day, restored with its progress on
// later starts that day, drawn afresh (from zero) on another day; stored slots that no
// longer name a daily description are skipped.
#include <set>

#include "AchievementsTestSupport.h"

using namespace achievements_test;

namespace {

std::vector<AchievementData> FiveDailiesAndTwoOthers() {
  return {Daily("d1"), Regular("r1"), Daily("d2"), Daily("d3"), Secret("s1"), Daily("d4"), Daily("d5")};
}

}  // namespace

using DailyDraw = AchievementsTest;

TEST_F(DailyDraw, FirstStartOfADayDrawsDistinctDailiesFromZeroAndStoresThem) {
  // Leftovers of an earlier day under the ids of every daily.
  for (const char* id : {"d1", "d2", "d3", "d4", "d5"}) {
    SaveManager::SetKey(std::string("achieve_level_") + id, 7.0f);
    SaveManager::SetKey(std::string("achieve_reward_") + id, 1);
  }
  SaveManager::SetKey("LastDailyAchievementUpdate", 99);

  AchievementsManager* m = Start(FiveDailiesAndTwoOthers());
  ASSERT_EQ(m->Achievements.size(), 5u);
  EXPECT_EQ(m->countShowDailyAchievement, 3);
  std::set<std::string> drawn;
  for (int i = 0; i < 3; ++i) {
    const Achievement& a = *m->Achievements[i];
    EXPECT_EQ(a.Data.specialType, EnSpecialType::DAILY);
    EXPECT_EQ(a.CurrentValue, 0);
    EXPECT_EQ(a.RewardLevel, 0);
    EXPECT_EQ(Store().GetString(Prefixed("DailyAchievement" + std::to_string(i))), a.Data.id);
    EXPECT_EQ(Store().GetFloat(Prefixed("achieve_level_" + a.Data.id), -1), 0);
    EXPECT_EQ(Store().GetInt(Prefixed("achieve_reward_" + a.Data.id), -1), 0);
    drawn.insert(a.Data.id);
  }
  EXPECT_EQ(drawn.size(), 3u);
  // The others follow in authored order.
  EXPECT_EQ(m->Achievements[3]->Data.id, "r1");
  EXPECT_EQ(m->Achievements[4]->Data.id, "s1");
  EXPECT_EQ(Store().GetInt(Prefixed("LastDailyAchievementUpdate"), -1), 100);
}

TEST_F(DailyDraw, SameDayRestoresTheSetWithItsProgressAndAnotherDayDrawsAfresh) {
  // Always the first remaining candidate: d1, d2, d3 in that order.
  AchievementsManager::pickRandomIndex = [](int) { return 0; };
  AchievementsManager* m = Start(FiveDailiesAndTwoOthers());
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d1", "d2", "d3", "r1", "s1"}));
  AchievementsManager::AddLevel("d2", 4);
  AchievementsManager::AddLevel("d3", 12);
  ASSERT_TRUE(m->Find("d3")->GetReward());

  // Same day: another pick order must not matter, the stored set comes back.
  AchievementsManager::pickRandomIndex = [](int n) { return n - 1; };
  Restart();
  m = Start(FiveDailiesAndTwoOthers());
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d1", "d2", "d3", "r1", "s1"}));
  EXPECT_EQ(m->Find("d2")->CurrentValue, 4);
  EXPECT_EQ(m->Find("d3")->CurrentValue, 12);
  EXPECT_EQ(m->Find("d3")->RewardLevel, 1);

  // Next day, last candidate each time: d5, d4, d3 — d3 again, but from zero.
  day = 101;
  Restart();
  m = Start(FiveDailiesAndTwoOthers());
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d5", "d4", "d3", "r1", "s1"}));
  EXPECT_EQ(m->Find("d3")->CurrentValue, 0);
  EXPECT_EQ(m->Find("d3")->RewardLevel, 0);
  EXPECT_EQ(Store().GetInt(Prefixed("LastDailyAchievementUpdate"), -1), 101);
  // A daily not drawn today ignores reports and keeps its stored progress.
  AchievementsManager::AddLevel("d2", 5);
  EXPECT_EQ(m->Find("d2"), nullptr);
  EXPECT_EQ(Store().GetFloat(Prefixed("achieve_level_d2"), -1), 4);
}

TEST_F(DailyDraw, FewerDailiesThanTheCountDrawsThemAll) {
  AchievementsManager* m = Start({Daily("d1"), Regular("r1"), Daily("d2")}, 3);
  EXPECT_EQ(m->countShowDailyAchievement, 2);
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{m->Achievements[0]->Data.id, m->Achievements[1]->Data.id, "r1"}));
  EXPECT_NE(m->Achievements[0]->Data.id, m->Achievements[1]->Data.id);
  EXPECT_FALSE(Store().HasKey(Prefixed("DailyAchievement2")));

  Restart();
  m = Start({Daily("d1"), Regular("r1"), Daily("d2")}, 3);
  EXPECT_EQ(m->Achievements.size(), 3u);
  EXPECT_EQ(m->countShowDailyAchievement, 2);
}

TEST_F(DailyDraw, ASmallerSetLeavesNoOldSlotBehind) {
  AchievementsManager::pickRandomIndex = [](int) { return 0; };
  Start({Daily("d1"), Daily("d2"), Daily("d3")});
  EXPECT_EQ(Store().GetString(Prefixed("DailyAchievement2")), "d3");

  // The next day d3 has become a regular achievement: two dailies are drawn.
  day = 101;
  Restart();
  AchievementData d3 = Regular("d3");
  AchievementsManager* m = Start({Daily("d1"), Daily("d2"), d3});
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d1", "d2", "d3"}));
  EXPECT_EQ(Store().GetString(Prefixed("DailyAchievement2"), "gone"), "");

  Restart();
  m = Start({Daily("d1"), Daily("d2"), d3});
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d1", "d2", "d3"}));
  EXPECT_EQ(m->countShowDailyAchievement, 2);
}

TEST_F(DailyDraw, StoredIdsWithoutADailyDescriptionAreSkipped) {
  // Today's set as an older version of the game stored it.
  SaveManager::SetKey("LastDailyAchievementUpdate", 100);
  SaveManager::SetKey("DailyAchievement0", std::string("d_removed"));
  SaveManager::SetKey("DailyAchievement1", std::string("d2"));
  SaveManager::SetKey("DailyAchievement2", std::string("r1"));  // now a regular one
  SaveManager::SetKey("achieve_level_d2", 6.0f);

  test_support::LogCapture log;
  AchievementsManager* m = Start({Daily("d1"), Regular("r1"), Daily("d2")});
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"d2", "r1"}));
  EXPECT_EQ(m->countShowDailyAchievement, 1);
  EXPECT_EQ(m->Find("d2")->CurrentValue, 6);
  EXPECT_TRUE(log.Errors().empty());
  AchievementsManager::AddLevel("d_removed", 1);
  AchievementsManager::AddLevel("r1", 1);
  EXPECT_EQ(m->Find("r1")->CurrentValue, 1);
}

TEST_F(DailyDraw, NoDailyCountShowsNoDailies) {
  AchievementsManager* m = Start(FiveDailiesAndTwoOthers(), 0);
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"r1", "s1"}));
  EXPECT_EQ(m->countShowDailyAchievement, 0);
}

TEST_F(DailyDraw, TheDayComesFromTheLocalClockByDefault) {
  AchievementsManager::dayOfYearClock = nullptr;
  const int today = AchievementsManager::LocalDayOfYear();
  EXPECT_GE(today, 1);
  EXPECT_LE(today, 366);
  Start(FiveDailiesAndTwoOthers());
  EXPECT_EQ(Store().GetInt(Prefixed("LastDailyAchievementUpdate"), -1), today);
}
