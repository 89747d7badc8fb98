// Start-up connects the model to the advertising wrapper's permanent outcome events:
// for every outcome the ball handler runs before the coin handler, and a closed run
// leaves no handler behind.
#include "CoreTestSupport.h"
#include "services/AdMob.h"

using core_test::CoreTest;

using RewardedOutcomes = CoreTest;

TEST_F(RewardedOutcomes, CompletedVideoReachesTheBallThenTheCoinHandler) {
  Model& m = model();
  ValuesIndication* balls = Value(types().INDICATION_BALLS);
  balls->SetValue("process_reward", 1);
  balls->SetValue(1, 1);
  m.indexBallReward = 1;
  m.isProcessBallReward = true;
  m.isShowRewardVideo200Coin = true;

  std::vector<std::string> order;
  balls->eventUpdateIndication.Subscribe([&](ValuesIndication*) { order.push_back("ball"); });
  Value(types().INDICATION_COIN)->eventUpdateIndication.Subscribe([&](ValuesIndication*) { order.push_back("coin"); });
  AdMob::OnRewardedVideoShown_DontClear.Invoke();

  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "ball");
  EXPECT_EQ(order.back(), "coin");
  EXPECT_EQ(balls->GetValue("", 1), "");
  EXPECT_EQ(m.Coin(), 700);
}

TEST_F(RewardedOutcomes, UnwatchedVideoClearsBothFlows) {
  Model& m = model();
  Value(types().INDICATION_BALLS)->SetValue("process_reward", 2);
  m.isProcessBallReward = true;
  m.isShowRewardVideo200Coin = true;
  AdMob::OnRewardedVideoNotShown.Invoke();
  EXPECT_EQ(Value(types().INDICATION_BALLS)->GetValue("", 2), "reward");
  EXPECT_FALSE(m.isProcessBallReward);
  EXPECT_FALSE(m.isShowRewardVideo200Coin);
  EXPECT_EQ(m.Coin(), 500);
}

TEST_F(RewardedOutcomes, EachRunHoldsExactlyItsOwnHandlers) {
  StartCore();
  EXPECT_EQ(AdMob::OnRewardedVideoShown_DontClear.SubscriberCount(), 2u);
  EXPECT_EQ(AdMob::OnRewardedVideoNotShown.SubscriberCount(), 2u);
  Restart();
  StartCore();
  EXPECT_EQ(AdMob::OnRewardedVideoShown_DontClear.SubscriberCount(), 2u);
  AdMob::OnRewardedVideoShown_DontClear.Invoke();  // no handler of the closed run is left
}

TEST_F(RewardedOutcomes, AskingForABallVideoMarksOnlyThatBall) {
  Model& m = model();
  world().CreateWith<AdMob>("AdMob");
  ASSERT_NE(AdMob::Instance, nullptr);
  ValuesIndication* balls = Value(types().INDICATION_BALLS);
  balls->SetValue("process_reward", 2);  // left over from an earlier video
  balls->SetValue(0, 3);                 // a video ball with nothing left to watch
  m.isShowRewardVideo200Coin = true;

  m.ShowRewardVideo(1);
  EXPECT_EQ(balls->GetValue("", 1), "process_reward");
  EXPECT_EQ(balls->GetValue("", 2), "reward");
  EXPECT_EQ(balls->GetValue("", 3), "");
  EXPECT_EQ(balls->GetValue("", 4), "coin");
  EXPECT_TRUE(m.isProcessBallReward);
  EXPECT_EQ(m.indexBallReward, 1);
  EXPECT_FALSE(m.isShowRewardVideo200Coin);  // a ball video never pays coins
  EXPECT_EQ(Store().GetString("qwertrewBallsSystem.String1"), "process_reward");
}
