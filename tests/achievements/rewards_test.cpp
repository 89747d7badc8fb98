// Levels and claims: targets move on with each claim, coins and crystals are paid
// through the game model, stored keys and actions as rewards, and secret achievements.
#include "AchievementsTestSupport.h"
#include "core/Model.h"

using namespace achievements_test;

using Rewards = AchievementsTest;

// Claims rewards and checks what each kind of reward does to the model, the store or a registered
// action. A report raises the value, GetReward pays the current level if its target is reached and
// moves on to the next, and its result tells whether a claim took place. Balances are compared
// with a reading taken beforehand, so the tests don't depend on what the model starts with. Some
// tests build their own descriptions, while the last uses the game's file.
TEST_F(Rewards, LevelsAreClaimedInTurnAndPayCoinsThroughTheModel) {
  AchievementsManager* m = Start({Regular("r1", {{10, 30}, {50, 70}})});
  Achievement* a = m->Find("r1");
  Model& model = *Core::Q()->Model;
  const int coins = model.Coin();

  EXPECT_FALSE(a->GetReward());  // not reached: nothing
  EXPECT_EQ(model.Coin(), coins);
  AchievementsManager::AddLevel("r1", 12);
  EXPECT_TRUE(a->CanPickUp());
  EXPECT_EQ(a->GetRewardString(), "30");
  EXPECT_TRUE(a->GetReward());
  EXPECT_EQ(model.Coin(), coins + 30);
  EXPECT_EQ(a->RewardLevel, 1);
  EXPECT_EQ(Store().GetInt(Prefixed("achieve_reward_r1"), -1), 1);
  EXPECT_EQ(a->GetTargetValue(), 50);
  EXPECT_FALSE(a->CanPickUp());
  // 12 is short of the new target of 50, so a second claim must be refused and the first level is
  // not paid twice.
  EXPECT_FALSE(a->GetReward());
  EXPECT_EQ(model.Coin(), coins + 30);

  // 12 + 38 is exactly 50: reaching the target is enough, without passing it.
  AchievementsManager::AddLevel("r1", 38);
  EXPECT_TRUE(a->GetReward());
  // Both levels together: 30 + 70.
  EXPECT_EQ(model.Coin(), coins + 100);
  EXPECT_TRUE(a->RewardsIsOver());
  EXPECT_FALSE(a->CanPickUp());
  EXPECT_EQ(a->GetRewardString(), "");
  // With no level left, the target stays at the last one instead of running past the end of the
  // list.
  EXPECT_EQ(a->GetTargetValue(), 50);
  EXPECT_FALSE(a->GetReward());
  EXPECT_EQ(model.Coin(), coins + 100);

  Restart();
  m = Start({Regular("r1", {{10, 30}, {50, 70}})});
  // The claim count has to survive the restart, or both levels could be claimed again.
  EXPECT_EQ(m->Find("r1")->RewardLevel, 2);
  EXPECT_TRUE(m->Find("r1")->RewardsIsOver());
}

TEST_F(Rewards, CrystalClaimPaysCrystals) {
  AchievementsManager* m = Start({Cash("k1", EnSpecialType::NONE, EnTypeReward::CRYSTAL, {{1, 4}})});
  Model& model = *Core::Q()->Model;
  const int crystals = model.Crystal();
  const int coins = model.Coin();
  AchievementsManager::AddLevel("k1", 1);
  EXPECT_TRUE(m->Find("k1")->GetReward());
  EXPECT_EQ(model.Crystal(), crystals + 4);
  // The reward type picks the currency, so a crystal claim must leave the coins alone.
  EXPECT_EQ(model.Coin(), coins);
}

TEST_F(Rewards, StoredKeyAndActionRewards) {
  AchievementData keyed;
  keyed.id = "p1";
  keyed.typeReward = EnTypeReward::PLAYER_PREFS;
  // Target 1, the key to store, the value 3 to store under it, and the text shown as the reward.
  keyed.rewardSavingKey = {{1, "UnlockedFrame", 3, "frame"}};
  AchievementData acted;
  acted.id = "e1";
  acted.typeReward = EnTypeReward::INVOKE_FUNC;
  acted.rewardEvent = {{1, "openGallery", "gallery"}, {2, "notRegistered", "more"}};
  int runs = 0;
  // The action holds a reference to the local counter and the registry outlives this test, so
  // TearDown clears it.
  AchievementActions::Register("openGallery", [&] { ++runs; });
  AchievementsManager* m = Start({keyed, acted});

  AchievementsManager::AddLevel("p1", 1);
  EXPECT_EQ(m->Find("p1")->GetRewardString(), "frame");
  EXPECT_TRUE(m->Find("p1")->GetReward());
  EXPECT_EQ(Store().GetInt(Prefixed("UnlockedFrame"), -1), 3);

  // A value of 2 meets both targets, 1 and 2, so two claims can follow without another report.
  AchievementsManager::AddLevel("e1", 2);
  EXPECT_EQ(m->Find("e1")->GetRewardString(), "gallery");
  EXPECT_TRUE(m->Find("e1")->GetReward());
  EXPECT_EQ(runs, 1);
  // An action nobody registered does nothing, and the level still counts as claimed.
  EXPECT_TRUE(m->Find("e1")->GetReward());
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m->Find("e1")->RewardsIsOver());
}

TEST_F(Rewards, SecretsOpenWhenReachedAndStayOpenAfterTheClaim) {
  AchievementsManager* m = Start({Regular("r1"), Secret("s1"), Secret("s2"), Daily("d1")});
  // One entry per secret in description order; r1 and d1 take no place, so s1 is index 0 and s2
  // index 1.
  EXPECT_EQ(AchievementsManager::GetOpenStatusSecretAchievements(), (std::vector<bool>{false, false}));
  int opened = 0;
  m->OpenSecretAchievement.Subscribe([&] { ++opened; });

  AchievementsManager::SetLevel("s2", 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(AchievementsManager::GetOpenStatusSecretAchievements(), (std::vector<bool>{false, true}));
  const int crystals = Core::Q()->Model->Crystal();
  EXPECT_TRUE(m->Find("s2")->GetReward());
  EXPECT_EQ(Core::Q()->Model->Crystal(), crystals + 3);
  // Claimed: still counted as open, and a repeat report lowers nothing.
  AchievementsManager::SetLevel("s2", 0);
  // Secret() sets dontDecreaseValue, which is why the report of 0 is ignored.
  EXPECT_EQ(m->Find("s2")->CurrentValue, 1);
  EXPECT_EQ(AchievementsManager::GetOpenStatusSecretAchievements(), (std::vector<bool>{false, true}));
}

TEST_F(Rewards, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
  AchievementsManager* first = Start({Regular("r1")});
  AchievementsManager::AddLevel("r1", 3);
  // Being in the persistent scene lets the manager outlive the change of scene below.
  EXPECT_EQ(first->node()->scene(), &world().persistentScene());

  world().CreateScene("GAME_SCENE");
  // A Ref turns false once its object is destroyed, whereas a raw pointer could not be tested
  // after the removal.
  engine::Ref<AchievementsManager> second(world().CreateWith<AchievementsManager>("Placed"));
  second->descriptionsPath.clear();
  world().Tick(0.02);
  EXPECT_FALSE(second);
  EXPECT_EQ(AchievementsManager::Q(), first);
  EXPECT_EQ(AchievementsManager::GetLevel("r1"), 3);
}

TEST_F(Rewards, OpeningAGameSecretAdvancesTheCountOfOpenSecrets) {
  AchievementsManager* m = AchievementsManager::Q();  // the game's own descriptions
  // What start-up does on every opened secret: recount and set the counting achievement.
  m->OpenSecretAchievement.Subscribe([] {
    int open = 0;
    for (bool o : AchievementsManager::GetOpenStatusSecretAchievements()) open += o ? 1 : 0;
    AchievementsManager::SetLevel("base_5_opensecretachive", static_cast<float>(open));
  });
  int regularOpened = 0;
  m->OpenRegularAchievement.Subscribe([&] { ++regularOpened; });

  AchievementsManager::SetLevel("secret_3_market", 1);
  // The handler recounts instead of adding one, so the count stays at 1 even if the event fires
  // again.
  AchievementsManager::SetLevel("secret_3_market", 1);  // a repeat opens nothing new
  AchievementsManager::SetLevel("secret_4_privacepol", 1);
  EXPECT_EQ(AchievementsManager::GetLevel("base_5_opensecretachive"), 2);
  // The number of events depends on the targets in the game's file; the first must be at most 2
  // for this to hold.
  EXPECT_GT(regularOpened, 0);
  // Claiming a secret keeps it counted.
  ASSERT_TRUE(m->Find("secret_3_market")->GetReward());
  AchievementsManager::SetLevel("secret_1_betweenflipper", 1);
  // Reaching 3 needs the claimed secret to count along with the two unclaimed ones.
  EXPECT_EQ(AchievementsManager::GetLevel("base_5_opensecretachive"), 3);
}
