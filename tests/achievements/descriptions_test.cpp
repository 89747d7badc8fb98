// The authored descriptions: the game's own file covers every id the game reports, and
// faulty files or records are reported by name without stopping the game.
#include <set>

#include "AchievementsTestSupport.h"
#include "achievements/AchievementDataLoader.h"

using namespace achievements_test;

using Descriptions = AchievementsTest;

// Nothing calls Start() here, so the descriptions come from the file under the assets root that
// SetUp chose, not from a list in the test.
TEST_F(Descriptions, TheGameFileDescribesEveryReportedIdWithItsKind) {
  test_support::LogCapture log;
  AchievementsManager* m = AchievementsManager::Q();
  EXPECT_TRUE(log.Errors().empty());
  // Each id is paired with the kind it must have: five dailies, eight regular ones and five
  // secrets. The totals checked further down depend on these counts.
  const std::vector<std::pair<const char*, EnSpecialType>> reported = {
      {"daily_200bolts", EnSpecialType::DAILY},          {"daily_500flipperball", EnSpecialType::DAILY},
      {"daily_3000coins", EnSpecialType::DAILY},         {"daily_20minutes", EnSpecialType::DAILY},
      {"daily_5levels", EnSpecialType::DAILY},           {"base_2_buyball", EnSpecialType::NONE},
      {"base_3_win3stars", EnSpecialType::NONE},         {"base_4_winboss", EnSpecialType::NONE},
      {"base_5_opensecretachive", EnSpecialType::NONE},  {"base_6_useboostslowmotion", EnSpecialType::NONE},
      {"base_7_useboostsuperball", EnSpecialType::NONE}, {"base_8_useboostflippers", EnSpecialType::NONE},
      {"base_9_takescore", EnSpecialType::NONE},         {"secret_1_betweenflipper", EnSpecialType::SECRET},
      {"secret_2_5starrate", EnSpecialType::SECRET},     {"secret_3_market", EnSpecialType::SECRET},
      {"secret_4_privacepol", EnSpecialType::SECRET},    {"secret_5_boss_oneattempt", EnSpecialType::SECRET},
  };
  for (const auto& [id, kind] : reported) {
    const AchievementData* d = m->FindData(id);
    // An ASSERT, because the lines below read through d; a missing id ends the test here and
    // prints which one it was.
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->specialType, kind) << id;
    EXPECT_GT(d->GetCountTargetLevels(), 0) << id;
    EXPECT_FALSE(d->icon.empty()) << id;
    // Targets have to rise strictly from level to level. The loop starts at 1 to compare each
    // level with the one before, so a single-level achievement passes without a comparison.
    for (int i = 1; i < d->GetCountTargetLevels(); ++i) EXPECT_LT(d->TargetOfLevel(i - 1), d->TargetOfLevel(i)) << id;
  }
  // A secret is reached by a single report of 1; the count of open secrets and the
  // best payout are set, never lowered.
  for (const char* id : {"secret_1_betweenflipper", "secret_2_5starrate", "secret_3_market", "secret_4_privacepol",
                         "secret_5_boss_oneattempt"})
    EXPECT_EQ(m->FindData(id)->TargetOfLevel(0), 1) << id;
  EXPECT_TRUE(m->FindData("base_5_opensecretachive")->dontDecreaseValue);
  // The table above holds five secrets, so a last target above 5 could not be reached by counting
  // open ones.
  EXPECT_LE(m->FindData("base_5_opensecretachive")->rewardCash.back().targetValue, 5);
  EXPECT_TRUE(m->FindData("base_9_takescore")->dontDecreaseValue);

  EXPECT_EQ(m->countShowDailyAchievement, 3);
  // Three drawn dailies plus the 13 others, eight regular and five secret. Adding a regular or
  // secret description to the game file means raising the 13.
  EXPECT_EQ(m->Achievements.size(), 3u + 13u);
  // SetUp leaves pickRandomIndex empty, so the test does not rely on which dailies are drawn, only
  // on the three being different.
  std::set<std::string> dailies;
  for (int i = 0; i < 3; ++i) dailies.insert(m->Achievements[i]->Data.id);
  EXPECT_EQ(dailies.size(), 3u);
}

// Six of the eight records each carry one fault; only the first "good" and "day" are sound. The
// assets root is switched before the first Q(), so that the manager reads this file instead of the
// game's.
TEST_F(Descriptions, FaultyRecordsAreLeftOutWithOneLineEach) {
  UseAssets({{"achievements/achievements.json", R"({
    "countShowDailyAchievement": 1,
    "achievementsData": [
      {"id": "good", "typeReward": "MONEY", "rewardCash": [{"targetValue": 5, "reward": 10}]},
      {"id": "noLevels", "typeReward": "MONEY"},
      {"id": "badKind", "specialType": "WEEKLY", "typeReward": "MONEY", "rewardCash": [{"targetValue": 1}]},
      {"id": "badTarget", "typeReward": "CRYSTAL", "rewardCash": [{"targetValue": "ten", "reward": 1}]},
      {"id": "noKey", "typeReward": "PLAYER_PREFS", "rewardSavingKey": [{"targetValue": 1}]},
      {"typeReward": "MONEY", "rewardCash": [{"targetValue": 1}]},
      {"id": "good", "typeReward": "MONEY", "rewardCash": [{"targetValue": 1, "reward": 1}]},
      {"id": "day", "specialType": "DAILY", "typeReward": "CRYSTAL", "rewardCash": [{"targetValue": 2, "reward": 1}]}
    ]})"}});
  test_support::LogCapture log;
  AchievementsManager* m = AchievementsManager::Q();
  // "day" is written last in the file but listed first, because the drawn dailies come before the
  // other achievements.
  EXPECT_EQ(Ids(*m), (std::vector<std::string>{"day", "good"}));
  // The target 5 belongs to the first "good"; the repeat has 1. So the earlier record is kept and
  // the later one is dropped.
  EXPECT_EQ(m->FindData("good")->rewardCash[0].targetValue, 5);
  const auto errors = log.Errors();
  // The count must hold before errors[0] to errors[5] are read. The errors are expected in file
  // order, so moving a record in the JSON also moves its index below.
  ASSERT_EQ(errors.size(), 6u);
  for (const auto& e : errors) EXPECT_NE(e.find("achievements.json"), std::string::npos) << e;
  EXPECT_NE(errors[0].find("noLevels"), std::string::npos);
  EXPECT_NE(errors[1].find("specialType"), std::string::npos);
  EXPECT_NE(errors[2].find("targetValue"), std::string::npos);
  EXPECT_NE(errors[3].find("saveKey"), std::string::npos);
  EXPECT_NE(errors[4].find("id is missing"), std::string::npos);
  EXPECT_NE(errors[5].find("repeats"), std::string::npos);
}

TEST_F(Descriptions, AMissingOrMalformedFileLeavesNoAchievementsAndReportsIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* expected;
  };
  // An empty file list still gives a new, empty assets folder, which makes the "missing" case. The
  // "malformed" text never closes its list, while "no list" is valid JSON with a number where the
  // list belongs.
  const std::vector<Case> cases = {
      {"missing", {}, "not found"},
      {"malformed", {{"achievements/achievements.json", "{ \"achievementsData\": [ "}}, "malformed"},
      {"no list", {{"achievements/achievements.json", R"({"achievementsData": 3})"}}, "achievementsData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the world that holds the previous case's manager, so that Q() below has to load again
    // from the new folder.
    Restart();
    UseAssets(c.files);
    test_support::LogCapture log;
    AchievementsManager* m = AchievementsManager::Q();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Achievements.empty());
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("achievements"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    // Reports and queries must still work when no description was loaded. The errors were copied
    // before this, so the count of one covers loading alone.
    AchievementsManager::AddLevel("daily_200bolts", 1);
    EXPECT_TRUE(AchievementsManager::GetOpenStatusSecretAchievements().empty());
  }
}
