// Buying a shop ball is one rule in both scenes: the same presses in the menu and in the
// game scene pay, hand over and select the ball only when it is paid for. So are the
// other shop dialogs and the pages both scenes open.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "input/InputControl.h"

namespace {

using gui_test::MenuSceneTest;

// The parameter of the suite: each test below runs once per value.
enum class Scene { Menu, Game };
// GoogleTest finds this printer through the namespace of Scene, so it has to stay in the same one.
void PrintTo(Scene s, std::ostream* os) { *os << (s == Scene::Menu ? "menu" : "game scene"); }

// The tests are written once against Press and the model; SetUp and Press are where the two scenes
// differ.
class ShopRule : public MenuSceneTest, public ::testing::WithParamInterface<Scene> {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    if (GetParam() == Scene::Menu) {
      OpenMenu();
    } else {
      // Style and level are chosen before the load, so that the game scene has a table to open. A
      // fatal failure in SetUp keeps the test body from running.
      model().current_style("wood");
      model().current_level("1");
      ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
      Frames(2);
      ASSERT_NE(FindGameManager(world()), nullptr);
    }
    balls = Value(data().typesIndication.INDICATION_BALLS);
    ASSERT_NE(balls, nullptr);
  }
  // A press of a button of this kind and name in the scene that is open.
  void Press(TypeButton* kind, const std::string& name = "") {
    // The menu finds its own button by name and type.
    if (GetParam() == Scene::Menu) {
      PressNamed(name, kind);
      return;
    }
    GameManager* gm = FindGameManager(world());
    ASSERT_NE(gm, nullptr);
    // In the game scene a temporary button carrying just the name and type is handed to the input
    // control, as a press from the GUI would be. It is destroyed once the click has been handled.
    engine::Node* n = engine::Node::Create("press_" + name);
    auto* b = n->AddComponent<ButtonCustomNew>();
    b->Name = name;
    b->typeButton = kind;
    gm->inputControl->ClickButton(b);
    n->Destroy();
  }
  // Ball 5 (index 4) for sale at `price` in `currency`.
  void ForSale(const char* currency, int price) {
    // Currency and price are stored under the same index, one as text and one as a number, so both
    // are written for an offer.
    balls->SetValue(std::string(currency), 4);
    balls->SetValue(price, 4);
  }
  // Any text other than "coin" counts as crystals, here and in SetCurrency.
  int Currency(const std::string& currency) { return currency == "coin" ? model().Coin() : model().Crystal(); }
  void SetCurrency(const std::string& currency, int n) {
    if (currency == "coin") SetCoins(n);
    else SetCrystals(n);
  }

  ValuesIndication* balls = nullptr;
};

TEST_P(ShopRule, AnOfferedBallIsPaidHandedOverAndSelected) {
  for (const char* currency : {"coin", "crystal"}) {
    // The ball bought in the coin pass is put back on sale for the crystal pass, and the selection
    // returns to ball 0 so that the change to 4 can be seen. With 5 in hand and a price of 3, 2
    // must remain.
    ForSale(currency, 3);
    model().SelectBall(0);
    SetCurrency(currency, 5);
    // The achievement carries over from one currency to the next, so the rise by one is measured
    // from its level before the purchase.
    const float bought = AchievementsManager::GetLevel("base_2_buyball");
    Press(buttons().BUTTON_SHOP_BALL, "5");
    ASSERT_EQ(screen(), screens().SCREEN_WINDOW_UNLOCK_BALL) << currency;
    Press(buttons().BUTTON_UNLOCK);
    EXPECT_EQ(Currency(currency), 2) << currency;
    EXPECT_EQ(balls->GetString(4), "") << currency << ": owned";
    EXPECT_EQ(model().SelectedBall(), 4) << currency;
    EXPECT_EQ(AchievementsManager::GetLevel("base_2_buyball"), bought + 1) << currency;
  }
}

TEST_P(ShopRule, ABalanceSpentSinceTheOfferBuysNothing) {
  for (const char* currency : {"coin", "crystal"}) {
    ForSale(currency, 3);
    model().SelectBall(0);
    // Exactly the price is enough for the offer; dropping to 2 before the answer must leave
    // balance, offer and selection as they were.
    SetCurrency(currency, 3);
    Press(buttons().BUTTON_SHOP_BALL, "5");
    ASSERT_EQ(screen(), screens().SCREEN_WINDOW_UNLOCK_BALL) << currency;
    SetCurrency(currency, 2);
    Press(buttons().BUTTON_UNLOCK);
    EXPECT_EQ(Currency(currency), 2) << currency;
    EXPECT_EQ(balls->GetString(4), currency) << currency << ": still for sale";
    EXPECT_EQ(model().SelectedBall(), 0) << currency;
  }
}

TEST_P(ShopRule, ANegativePriceIsNotOfferedAndCreditsNothing) {
  // If the negative price were paid, 10 coins would become 10 + 40 = 50.
  ForSale("coin", -40);
  SetCoins(10);
  Press(buttons().BUTTON_SHOP_BALL, "5");
  EXPECT_EQ(screen(), screens().SCREEN_NO_COIN);
  model().typeScreenCurrent(screens().SCREEN_WINDOW_UNLOCK_BALL);  // an unlock answered anyway
  Press(buttons().BUTTON_UNLOCK);
  EXPECT_EQ(model().Coin(), 10);
  EXPECT_EQ(balls->GetString(4), "coin");
}

TEST_P(ShopRule, AYesSelectsTheOfferedBallOrExchanges) {
  balls->SetValue(std::string(""), 4);  // ball 5 owned
  model().SelectBall(0);
  // What a yes does depends on the current screen: here it selects the ball offered by the last
  // press, and further down it exchanges.
  Press(buttons().BUTTON_SHOP_BALL, "5");
  ASSERT_EQ(screen(), screens().SCREEN_SELECT_BALL);
  Press(buttons().BUTTON_YES);
  EXPECT_EQ(model().SelectedBall(), 4);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);

  SetCrystals(2);
  SetCoins(0);
  // The exchange screen is set directly, without going through a counter or a shop offer.
  model().typeScreenCurrent(screens().SCREEN_CRYSTAL_TO_COIN);
  Press(buttons().BUTTON_YES);
  EXPECT_EQ(model().Crystal(), 1);
  EXPECT_GT(model().Coin(), 0);
  // The gain is read back and not assumed. It must be enough to buy a crystal, since the way back
  // has to lower the coins and bring the crystals from 1 to 2 again.
  const int coins = model().Coin();
  model().typeScreenCurrent(screens().SCREEN_COIN_TO_CRYSTAL);
  Press(buttons().BUTTON_YES);
  EXPECT_LT(model().Coin(), coins);
  EXPECT_EQ(model().Crystal(), 2);
}

TEST_P(ShopRule, AnExchangeTheBalanceNoLongerCoversChangesNothing) {
  SetCrystals(0);
  // Neither direction is covered: there is no crystal to give, and 500 coins are too few for one.
  // Both balances must stay put, yet each yes still has to leave its screen.
  SetCoins(500);
  model().typeScreenCurrent(screens().SCREEN_CRYSTAL_TO_COIN);
  Press(buttons().BUTTON_YES);
  EXPECT_EQ(model().Crystal(), 0);
  EXPECT_EQ(model().Coin(), 500);
  EXPECT_NE(screen(), screens().SCREEN_CRYSTAL_TO_COIN) << "the dialog closes";
  model().typeScreenCurrent(screens().SCREEN_COIN_TO_CRYSTAL);
  Press(buttons().BUTTON_YES);
  EXPECT_EQ(model().Coin(), 500);
  EXPECT_EQ(model().Crystal(), 0);
  EXPECT_NE(screen(), screens().SCREEN_COIN_TO_CRYSTAL) << "the dialog closes";
}

TEST_P(ShopRule, TheStudioPageAndThePrivacyPolicyOpenWithTheirSecrets) {
  // Addresses recorded during SetUp are dropped, so the two entries and their order come from
  // these presses alone.
  opened.clear();
  Press(buttons().BUTTON_MORE);
  Press(buttons().BUTTON_PRIVACE);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], data().ANDROID_STUDIO_URL);
  EXPECT_EQ(opened[1], data().PRIVATE_POLICY);
  EXPECT_EQ(AchievementsManager::GetLevel("secret_3_market"), 1.0f);
  EXPECT_EQ(AchievementsManager::GetLevel("secret_4_privacepol"), 1.0f);
}

// The generated names end in Menu or Game, which tells which scene broke the shared rule.
INSTANTIATE_TEST_SUITE_P(BothScenes, ShopRule, ::testing::Values(Scene::Menu, Scene::Game),
                         [](const auto& p) { return std::string(p.param == Scene::Menu ? "Menu" : "Game"); });

}  // namespace
