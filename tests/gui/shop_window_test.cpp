// The ball shop: one item per ball named by its number, what each ball state shows,
// the repair of a video reward cut off while the shop was last open, the typing dots of
// a running video, redraws on purchases and selections, and presses reaching the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "core/SaveManager.h"
#include "gui/ButtonCustomNew.h"

namespace {

using gui_test::ShopTest;

TEST_F(ShopTest, OneItemPerBallNamedByItsNumberInListOrder) {
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  const std::size_t n = Balls()->listInt.size();
  ASSERT_GT(n, 1u);
  ASSERT_EQ(shop->listButtonShopVirt.size(), n);
  ASSERT_EQ(shop->listButtonCustomNews.size(), n);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(shop->listButtonShopVirt[i]->Name, std::to_string(i + 1));
    EXPECT_EQ(shop->listButtonShopVirt[i]->typeButton, buttons().BUTTON_SHOP_BALL);
    EXPECT_EQ(shop->listButtonShopVirt[i]->node()->parent(), shop->rectTransformPageShopVirt->node());
    EXPECT_TRUE(shop->listButtonShopVirt[i]->imageBallAvatar->sprite) << "ball " << i << " has a picture";
  }
}

TEST_F(ShopTest, EachBallStateShowsItsPriceVideosOrMarks) {
  struct Case {
    std::string state;
    int value;
    int index;
    std::string shown;
  } cases[] = {
      {"coin", 1500, 2, "'1500' price coin"},
      {"crystal", 7, 3, "'7' price crystal"},
      {"reward", 3, 4, "'X3' price ads"},
      {"", 0, 0, "'' select done"},  // owned and in use
      {"", 0, 5, "''"},              // owned, not in use
      {"unknown", 9, 6, "''"},       // anything else counts as owned
  };
  model().SelectBall(0);
  for (const Case& c : cases) {
    Balls()->SetValue(c.value, c.index);
    Balls()->SetValue(c.state, c.index);
  }
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  for (const Case& c : cases)
    EXPECT_EQ(Shown(shop->listButtonShopVirt[c.index]), c.shown) << "state '" << c.state << "'";
}

TEST_F(ShopTest, OpeningRepairsAVideoRewardCutOffLastTime) {
  struct Case {
    int videosLeft;
    std::string state;
    std::string shown;
  } cases[] = {{2, "reward", "'X2' price ads"}, {0, "", "''"}};
  for (const Case& c : cases) {
    model().SelectBall(0);
    Balls()->SetValue(c.videosLeft, 1);
    Balls()->SetValue(std::string("process_reward"), 1);
    model().isProcessBallReward = true;
    GUIWindow_Shop* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(Balls()->GetString(1), c.state) << c.videosLeft << " videos left";
    EXPECT_FALSE(model().isProcessBallReward);
    EXPECT_EQ(Shown(shop->listButtonShopVirt[1]), c.shown) << c.videosLeft << " videos left";
    CloseShop();
  }
}

TEST_F(ShopTest, RepairIsStoredAndSurvivesARestart) {
  Balls()->SetValue(2, 1);
  Balls()->SetValue(std::string("process_reward"), 1);
  ASSERT_TRUE(OpenShop());
  // The stored form of the value is what a later start reads.
  EXPECT_EQ(SaveManager::GetKey(Balls()->KeyString(1), "none"), "reward");
}

TEST_F(ShopTest, RunningVideoTypesDotsOverAndOverAndStopsWhenItEnds) {
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  GUIShopItemVirt* item = shop->listButtonShopVirt[1];
  Balls()->SetValue(2, 1);
  Balls()->SetValue(std::string("process_reward"), 1);
  EXPECT_EQ(Shown(item), "'' price");
  std::vector<std::string> seen;
  for (int f = 0; f < 200; ++f) {  // 4 s: more than two passes
    Frame();
    if (seen.empty() || seen.back() != item->textValue->text) seen.push_back(item->textValue->text);
  }
  const std::set<std::string> kinds(seen.begin(), seen.end());
  EXPECT_EQ(kinds, (std::set<std::string>{"", ".", "..", "..."}));
  EXPECT_GE(std::count(seen.begin(), seen.end(), "..."), 2) << "the typing starts again after each pass";
  // The video pays: the dots stop and the count shows.
  Balls()->SetValue(1, 1);
  Balls()->SetValue(std::string("reward"), 1);
  Run(1.0);
  EXPECT_EQ(Shown(item), "'X1' price ads");
}

TEST_F(ShopTest, BuyingMovesTheFrameAndARefusedPurchaseChangesNothing) {
  model().SelectBall(0);
  Balls()->SetValue(1000, 4);
  Balls()->SetValue(std::string("coin"), 4);
  Balls()->SetValue(5, 8);
  Balls()->SetValue(std::string("crystal"), 8);
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  auto& items = shop->listButtonShopVirt;

  // Not enough coins: the purchase is refused and the item still shows its price.
  model().Coin(-model().Coin() + 999);
  EXPECT_FALSE(model().TryUseCoin(1000));
  EXPECT_EQ(Shown(items[4]), "'1000' price coin");
  EXPECT_EQ(Shown(items[0]), "'' select done");

  // As the scene controller buys: pay, own, select.
  struct Buy {
    int index;
    bool coins;
  } buys[] = {{4, true}, {8, false}};
  model().Coin(5000);
  model().Crystal(50);
  int previous = 0;
  for (const Buy& b : buys) {
    const int price = Balls()->GetInt(b.index);
    ASSERT_TRUE(b.coins ? model().TryUseCoin(price) : model().TryUseCrystal(price));
    Balls()->SetValue(std::string(), b.index);
    model().SelectBall(b.index);
    EXPECT_EQ(Shown(items[b.index]), "'' select done") << "ball " << b.index;
    EXPECT_EQ(Shown(items[previous]), "''") << "the old ball loses the frame";
    previous = b.index;
  }
  // Selecting a ball already owned moves the frame back.
  model().SelectBall(0);
  EXPECT_EQ(Shown(items[0]), "'' select done");
  EXPECT_EQ(Shown(items[8]), "''");
}

TEST_F(ShopTest, ItemPressReachesTheLoaderWithItsNumber) {
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  std::vector<std::string> pressed;
  GUILoader::Q()->eventPressedButton.Subscribe([&](ButtonCustomNew* b) {
    if (b && b->typeButton == buttons().BUTTON_SHOP_BALL) pressed.push_back(b->Name);
  });
  shop->listButtonShopVirt[2]->EventClick();
  shop->listButtonShopVirt[0]->EventClick();
  EXPECT_EQ(pressed, (std::vector<std::string>{"3", "1"}));
}

TEST_F(ShopTest, AClosedShopNoLongerFollowsTheBalls) {
  ASSERT_TRUE(OpenShop());
  CloseShop();
  // Would call into the destroyed window if it were still subscribed.
  Balls()->SetValue(std::string("coin"), 3);
  model().SelectBall(3);
  // Reopening builds a fresh set of items.
  GUIWindow_Shop* again = OpenShop();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->listButtonShopVirt.size(), Balls()->listInt.size());
}

}  // namespace
