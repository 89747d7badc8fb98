// Progress reports: adding and setting by id, the set rules, collection runs, open
// events, and stored values read back after a restart.
#include <cmath>
#include <limits>

#include "AchievementsTestSupport.h"
#include "support/ParamName.h"

using namespace achievements_test;

using Progress = AchievementsTest;

// Follows one value through memory, the store and a restart: 2.5 + 1 gives 3.5 in all three
// places.
TEST_F(Progress, AddAccumulatesIsStoredAndSurvivesARestart) {
  AchievementsManager* m = Start({Regular("r1", {{10, 5}})});
  AchievementsManager::AddLevel("r1", 2.5f);
  AchievementsManager::AddLevel("r1", 1);
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("r1"), 3.5f);
  // The default of -1 shows up if the key was never written, which a default of 0 could hide in
  // tests that expect 0.
  EXPECT_FLOAT_EQ(Store().GetFloat(Prefixed("achieve_level_r1"), -1), 3.5f);
  // Unknown ids and non-numbers change nothing and do not fail.
  AchievementsManager::AddLevel("nobody", 1);
  AchievementsManager::SetLevel("nobody", 1);
  EXPECT_EQ(AchievementsManager::GetLevel("nobody"), 0);
  // NaN goes in through AddLevel and infinity through SetLevel, so both ways of changing a value
  // are covered; 3.5 must survive both.
  AchievementsManager::AddLevel("r1", std::numeric_limits<float>::quiet_NaN());
  AchievementsManager::SetLevel("r1", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(m->Find("r1")->CurrentValue, 3.5f);

  // The restart destroys the world and its manager, so m must not be used after this line.
  // GetLevel goes by id instead.
  Restart();
  Start({Regular("r1", {{10, 5}})});
  EXPECT_FLOAT_EQ(AchievementsManager::GetLevel("r1"), 3.5f);
}

// The values in sets are reported in order through SetLevel; expected is the value that must
// remain afterwards, both in memory and in the store.
struct SetCase {
  const char* name;
  bool dontDecrease;
  bool dontDecreaseAfterCompletion;
  std::vector<float> sets;
  float expected;
};

class SetRules : public AchievementsTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetRules, FinalValue) {
  const SetCase& c = GetParam();
  AchievementData d = Regular("r1", {{10, 5}, {50, 20}});
  d.dontDecreaseValue = c.dontDecrease;
  d.dontDecreaseValueAfterCompletion = c.dontDecreaseAfterCompletion;
  AchievementsManager* m = Start({d});
  for (float v : c.sets) AchievementsManager::SetLevel("r1", v);
  EXPECT_FLOAT_EQ(m->Find("r1")->CurrentValue, c.expected);
  EXPECT_FLOAT_EQ(Store().GetFloat(Prefixed("achieve_level_r1"), -1), c.expected);
}

// The first target is 10 and nothing is claimed. Freezing after completion is traced as 4, then
// 12, which reaches 10; after that both 3 and 40 are refused and 12 stays, although the second
// target of 50 is still ahead. Below the target the same flag lets 8 fall to 3.
INSTANTIATE_TEST_SUITE_P(
    Achievements, SetRules,
    ::testing::Values(SetCase{"Plain", false, false, {8, 3}, 3}, SetCase{"DontDecrease", true, false, {8, 3, 6}, 8},
                      SetCase{"DontDecreaseWinsOverAfterCompletion", true, true, {12, 3}, 12},
                      SetCase{"AfterCompletionBelowTargetFollows", false, true, {8, 3}, 3},
                      SetCase{"AfterCompletionFreezesOnceReached", false, true, {4, 12, 3, 40}, 12}),
    test_support::ParamName());

// A repeated value cuts the run just after its earlier place. Reports 1, 2, 3, 2 drop 1 and the
// first 2, leaving 3, 2, and the progress value is the length of that run.
TEST_F(Progress, CollectionCountsTheRunOfDistinctValuesEndingWithTheLatest) {
  AchievementData d = Regular("c1", {{4, 5}});
  d.collectionUniqueValues = true;
  AchievementsManager* m = Start({d});
  for (float v : {1.0f, 2.0f, 3.0f, 2.0f}) AchievementsManager::AddLevel("c1", v);
  Achievement* a = m->Find("c1");
  EXPECT_EQ(a->uniqueValues, (std::vector<float>{3, 2}));
  EXPECT_EQ(a->CurrentValue, 2);
  // The key holds the position in the run and then the id. After the cut, 3 has moved to position
  // 0, so the stored slots must be rewritten and not just appended to.
  EXPECT_FLOAT_EQ(Store().GetFloat(Prefixed("AchievementUniqueValue0c1"), -1), 3);
  EXPECT_FLOAT_EQ(Store().GetFloat(Prefixed("AchievementUniqueValue1c1"), -1), 2);
  AchievementsManager::SetLevel("c1", 9);  // ignored for collections
  EXPECT_EQ(a->CurrentValue, 2);

  Restart();
  m = Start({d});
  a = m->Find("c1");
  EXPECT_EQ(a->uniqueValues, (std::vector<float>{3, 2}));
  // 5 and 7 extend the restored run to 3, 2, 5, 7, which meets the target of 4. From then on the
  // run is frozen: the repeated 3 would otherwise have cut it.
  for (float v : {5.0f, 7.0f}) AchievementsManager::AddLevel("c1", v);
  EXPECT_EQ(a->CurrentValue, 4);
  // Past the target nothing changes, not even a repeat.
  AchievementsManager::AddLevel("c1", 3);
  AchievementsManager::AddLevel("c1", 8);
  EXPECT_EQ(a->uniqueValues, (std::vector<float>{3, 2, 5, 7}));
  EXPECT_TRUE(a->CanPickUp());
}

// This is the only daily described, so it is drawn on both days. Its target of 5 is not reached,
// so a frozen run cannot affect the result.
TEST_F(Progress, ADailyCollectionStartsItsRunAgainOnANewDay) {
  AchievementData d = Daily("c1", {{5, 5}});
  d.collectionUniqueValues = true;
  AchievementsManager* m = Start({d});
  AchievementsManager::AddLevel("c1", 1);
  AchievementsManager::AddLevel("c1", 2);

  day = 101;
  Restart();
  m = Start({d});
  Achievement* a = m->Find("c1");
  EXPECT_TRUE(a->uniqueValues.empty());
  // Reporting 1 again tells the cases apart: a kept run of 1, 2 would become 2, 1, while a fresh
  // one holds just 1.
  AchievementsManager::AddLevel("c1", 1);
  EXPECT_EQ(a->uniqueValues, (std::vector<float>{1}));
  EXPECT_EQ(a->CurrentValue, 1);
}

TEST_F(Progress, DamagedStoredValuesLoadSafely) {
  SaveManager::SetKey("achieve_reward_r1", -4);
  SaveManager::SetKey("achieve_level_c1", 1.0e9f);
  AchievementData c = Regular("c1", {{3, 5}});
  c.collectionUniqueValues = true;
  AchievementsManager* m = Start({Regular("r1", {{10, 5}, {50, 20}}), c});
  Achievement* r = m->Find("r1");
  // A stored reward level of -4 must load as 0, so that the current target is the first one, 10.
  EXPECT_EQ(r->RewardLevel, 0);
  EXPECT_EQ(r->GetTargetValue(), 10);
  // A collection's stored level is the length of its run, so 1.0e9 would ask for a billion stored
  // values; the load has to stop at the limit.
  EXPECT_LE(m->Find("c1")->uniqueValues.size(), static_cast<std::size_t>(Achievement::kMaxUniqueValues));
}

// With a target of 2, the first report to r1 fires only the view event. The second and third leave
// it claimable and fire the open event too, giving 2 open events and 3 view events.
TEST_F(Progress, OpenEventOfTheKindFiresOnEveryChangeWhileClaimable) {
  AchievementsManager* m = Start({Daily("d1", {{2, 5}}), Regular("r1", {{2, 5}}), Secret("s1")});
  int daily = 0, regular = 0, secret = 0;
  m->OpenDailyAchievement.Subscribe([&] { ++daily; });
  m->OpenRegularAchievement.Subscribe([&] { ++regular; });
  m->OpenSecretAchievement.Subscribe([&] { ++secret; });
  int views = 0;
  m->Find("r1")->UpdateViewEvent.Subscribe([&] { ++views; });

  AchievementsManager::AddLevel("r1", 1);
  EXPECT_EQ(regular, 0);
  AchievementsManager::AddLevel("r1", 1);
  AchievementsManager::AddLevel("r1", 1);
  EXPECT_EQ(regular, 2);
  EXPECT_EQ(views, 3);
  m->Find("r1")->GetReward();
  AchievementsManager::AddLevel("r1", 1);  // all claimed: no longer claimable
  EXPECT_EQ(regular, 2);

  // One AddLevel and one SetLevel each reach their target, so both calls must raise the event, and
  // only the one of their own kind: regular stays at 2.
  AchievementsManager::AddLevel("d1", 2);
  AchievementsManager::SetLevel("s1", 1);
  EXPECT_EQ(daily, 1);
  EXPECT_EQ(secret, 1);
  EXPECT_EQ(regular, 2);
}
