// The menu scene as the app opens it: the start-up load, the style and level menus, the
// dialogs a locked level offers, and starting a level.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GUI_Loader.h"
#include "gui/GUI_LoaderProgress.h"

namespace {

using gui_test::MenuSceneTest;

// The overlay's text and the loader's counters are checked together, because the percentage must
// agree with the count: 63 of 63 reads 100%. The three card names are also the names by which the
// other tests find the style buttons.
TEST_F(MenuSceneTest, FreshStartLoadsEveryPictureThenShowsTheStyleMenu) {
  GUIMenu* m = OpenMenu();
  ASSERT_TRUE(m);
  ObjectLoader* objects = ObjectLoader::Q();
  EXPECT_TRUE(objects->isInitSpritesLevelProgressDone);
  EXPECT_EQ(objects->countInitSpritesLevelProgressItems, 63);
  EXPECT_EQ(objects->currentInitSpritesLevelProgressItems, 63);
  // These two asserts leave the test before the pointers are followed below.
  ASSERT_TRUE(m->gui_Loader);
  ASSERT_TRUE(m->gui_Loader->gUI_LoaderProgress);
  EXPECT_EQ(m->gui_Loader->gUI_LoaderProgress->textProgress->text, "100%") << "the overlay ends at 63/63";
  EXPECT_EQ(m->gui_Loader->cg->alpha, 0.0f) << "the overlay is hidden once the pictures are there";
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_STYLE);
  for (const char* style : {"wood", "steam", "neon"}) EXPECT_TRUE(Button(style)) << style << " card";
}

TEST_F(MenuSceneTest, StyleCardOpensItsLevelMenuAndBackReturnsToTheStyles) {
  OpenMenu();
  ButtonCustomNew* card = Button("steam");
  ASSERT_TRUE(card);
  // The block on presses is checked straight after the click, before Settle runs the style change
  // to its end.
  card->EventClick();
  EXPECT_TRUE(menu()->isBlockButtons) << "presses wait while the style changes";
  Settle();
  EXPECT_EQ(model().current_style(), "steam");
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  EXPECT_FALSE(Button("wood")) << "the style menu is gone";
  ASSERT_TRUE(menu()->back);
  EXPECT_EQ(menu()->back->sprite, menu()->spriteBack_steam);

  // The return button is picked by its type, with an empty name, since it belongs to no level or
  // style.
  PressNamed("", buttons().BUTTON_TO_LEVELS);
  Frames(2);
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_STYLE);
  EXPECT_TRUE(Button("wood"));
}

// What a press on a locked level offers, by the player's coins and crystals.
struct LockedCase {
  const char* name;
  const char* level;
  int coins;
  int crystals;
  // Both targets are pointers to members, so the table names which screen and window it expects,
  // and the loop looks up the actual objects through screens() and windows().
  TypeScreen* TypesScreens::*screen;
  TypeWindow* TypesWindows::*window;
};

TEST_F(MenuSceneTest, LockedLevelOffersUnlockExchangeOrNoCoins) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  const int price = data().PriceOpenLevel("wood", false);
  const int bossPrice = data().PriceOpenLevel("wood", true);
  // The cases use price - 1 and bossPrice - 1 as balances. A level price above 0 keeps the first
  // from going negative, and a boss price above 1 leaves at least one crystal, so that case means
  // too few crystals and not none.
  ASSERT_GT(price, 0);
  ASSERT_GT(bossPrice, 1);
  const LockedCase cases[] = {
      {"enough coins", "5", price, 0, &TypesScreens::SCREEN_WINDOW_UNLOCK_LEVEL, &TypesWindows::WINDOW_UNLOCK_LEVEL},
      {"too few coins, a crystal", "5", price - 1, 1, &TypesScreens::SCREEN_CRYSTAL_TO_COIN,
       &TypesWindows::WINDOW_CRYSTAL_TO_COIN},
      {"neither", "5", price - 1, 0, &TypesScreens::SCREEN_NO_COIN, &TypesWindows::WINDOW_NO_COIN},
      {"boss, enough crystals", "boss", 0, bossPrice, &TypesScreens::SCREEN_WINDOW_UNLOCK_LEVEL,
       &TypesWindows::WINDOW_UNLOCK_LEVEL},
      {"boss, too few crystals (never the exchange)", "boss", 100000, bossPrice - 1, &TypesScreens::SCREEN_NO_CRYSTAL,
       &TypesWindows::WINDOW_NO_CRYSTAL},
  };
  for (const LockedCase& c : cases) {
    // Lock states are counted from zero, so level "5" is entry 4, while the boss sits at entry 20.
    // The check also shows that the case before it left the level locked. Wrapping "boss" in a
    // std::string compares the text and not the pointers.
    ASSERT_EQ(Locks("wood")->GetString(c.level == std::string("boss") ? 20 : 4), "close") << c.name;
    SetCoins(c.coins);
    SetCrystals(c.crystals);
    PressNamed(c.level);
    EXPECT_EQ(screen(), screens().*c.screen) << c.name;
    EXPECT_EQ(Dialog(), windows().*c.window) << c.name;
    EXPECT_EQ(model().Coin(), c.coins) << c.name << ": nothing is paid before the answer";
    EXPECT_EQ(model().Crystal(), c.crystals) << c.name;
    // Each case has to begin on the level menu with no dialog, so this one is dismissed and given
    // frames to go.
    menu()->TO_SELECT_WINDOW();
    Frames(20);
    EXPECT_FALSE(Dialog()) << c.name;
  }
}

TEST_F(MenuSceneTest, UnlockPaysAndOpensTheLevel) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  const int price = data().PriceOpenLevel("wood", false);
  // Seven coins above the price make the payment exact to check: price + 7 - price leaves 7, so
  // paying twice or not at all would show.
  SetCoins(price + 7);
  PressNamed("5");
  ASSERT_EQ(Dialog(), windows().WINDOW_UNLOCK_LEVEL);
  Frames(30);  // the dialog has grown in
  // The button is taken from the open dialog's own list, which proves that the dialog itself
  // carries a working unlock button. Empty places in the list are skipped.
  ButtonCustomNew* unlock = nullptr;
  for (ButtonCustomNew* b : menu()->second_window->buttons)
    if (b && b->typeButton == buttons().BUTTON_UNLOCK) unlock = b;
  ASSERT_TRUE(unlock) << "the dialog's own unlock button";
  unlock->EventClick();
  EXPECT_EQ(model().Coin(), 7);
  EXPECT_EQ(Locks("wood")->GetString(4), "open");
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  EXPECT_FALSE(Dialog());
}

// A level whose price is unknown (-1) or authored negative is not for sale: pressing it
// offers no unlock, and an unlock answered anyway neither pays nor credits anything.
TEST_F(MenuSceneTest, ALevelWithoutAValidPriceIsNeverUnlocked) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  struct Case {
    const char* level;
    // A pointer to the price field lets one loop overwrite the coin price or the boss's crystal
    // price.
    int PricesValue::*price;
    int value;
  };
  const Case cases[] = {{"5", &PricesValue::PRICE_COIN_OPEN_LEVEL_WOOD, -1},
                        {"6", &PricesValue::PRICE_COIN_OPEN_LEVEL_WOOD, -250},
                        {"boss", &PricesValue::PRICE_CRYSTAL_OPEN_LEVEL_BOSS_WOOD, -1}};
  for (const Case& c : cases) {
    // Level names count from one and entries from zero, so "6" gives 5. The boss has no number,
    // and std::stoi would throw on its name.
    const int index = c.level == std::string("boss") ? 20 : std::stoi(c.level) - 1;
    // The shipped price is kept and put back at the end of the pass, so the next case and its lock
    // check start from unchanged data. The checks in between are EXPECTs, which do not leave the
    // loop early.
    const int authored = data().pricesValue.*c.price;
    data().pricesValue.*c.price = c.value;
    // Balances above zero reveal a wrong credit: taking away a price of -250 would turn 500 coins
    // into 750.
    SetCoins(500);
    SetCrystals(3);
    PressNamed(c.level);
    EXPECT_NE(screen(), screens().SCREEN_WINDOW_UNLOCK_LEVEL) << c.level << ": offered for an invalid price";
    menu()->TO_SELECT_WINDOW();
    Frames(20);
    model().typeScreenCurrent(screens().SCREEN_WINDOW_UNLOCK_LEVEL);  // an unlock answered anyway
    PressNamed("", buttons().BUTTON_UNLOCK);
    EXPECT_EQ(model().Coin(), 500) << c.level;
    EXPECT_EQ(model().Crystal(), 3) << c.level;
    EXPECT_EQ(Locks("wood")->GetString(index), "close") << c.level;
    data().pricesValue.*c.price = authored;
    menu()->TO_SELECT_WINDOW();
    Frames(20);
  }
}

// An unlock answered when the balance no longer covers the price opens nothing.
TEST_F(MenuSceneTest, AnUnlockTheBalanceNoLongerCoversOpensNothing) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  const int price = data().PriceOpenLevel("wood", false);
  // The balance covers the price exactly, so the offer is made; one coin less afterwards must make
  // the answer fail. The balance therefore has to be checked again when the unlock is pressed, not
  // only when it is offered.
  SetCoins(price);
  PressNamed("5");
  ASSERT_EQ(screen(), screens().SCREEN_WINDOW_UNLOCK_LEVEL);
  SetCoins(price - 1);  // spent meanwhile
  PressNamed("", buttons().BUTTON_UNLOCK);
  EXPECT_EQ(model().Coin(), price - 1);
  EXPECT_EQ(Locks("wood")->GetString(4), "close");
}

TEST_F(MenuSceneTest, ExchangeFromALevelReturnsToTheLevelMenu) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  SetCoins(0);
  // No coins but two crystals leads to the exchange. One yes costs one crystal, 2 to 1, and the
  // coins gained are only required to be more than zero, so the rate can change without touching
  // this test.
  SetCrystals(2);
  PressNamed("5");
  ASSERT_EQ(screen(), screens().SCREEN_CRYSTAL_TO_COIN);
  PressNamed("", buttons().BUTTON_YES);
  EXPECT_EQ(model().Crystal(), 1);
  EXPECT_GT(model().Coin(), 0);
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  EXPECT_FALSE(Dialog());
}

TEST_F(MenuSceneTest, AStartedLevelCannotBeStartedTwice) {
  OpenMenu();
  Button("steam")->EventClick();
  Settle();
  ASSERT_EQ(Locks("steam")->GetString(0), "open");
  int loads = 0;
  // Loads are counted by scene name, so that a second load of the game scene shows even though
  // both would end in the same scene.
  scenes().eventSceneLoaded.Subscribe([&loads](const std::string& name) {
    if (name == "GAME_SCENE") ++loads;
  });
  PressNamed("1");
  EXPECT_TRUE(menu()->isBlockButtons);
  EXPECT_TRUE(menu()->isLoadingGame());
  EXPECT_EQ(model().current_level(), "1");
  EXPECT_EQ(Value(data().typesIndication.INDICATION_COUNTER_BALL)->GetInt(0), 1) << "a steam level has one attempt";
  PressNamed("2");  // ignored: the first level is on its way
  EXPECT_EQ(model().current_level(), "1");
  // The scene arrives some frames after the press, so this stops at the first frame with a
  // GameManager and gives up after 400.
  for (int i = 0; i < 400 && !world().FindFirst<GameManager>(); ++i) Frames(1);
  Frames(2);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(world().FindFirst<GameManager>());
  EXPECT_FALSE(world().FindFirst<GUIMenu>()) << "the menu scene is gone";
}

struct StartedLevel {
  const char* style;
  const char* level;
  // Kept beside the name because the lock states are addressed by number: "3" is entry 2 and
  // "boss" is entry 20.
  int entry;     // the level's entry in the style's level states
  bool oneBall;  // played with one ball, else with the full count
};

class AStartedLevel : public MenuSceneTest, public ::testing::WithParamInterface<StartedLevel> {};

TEST_P(AStartedLevel, GetsTheBallsOfItsKind) {
  const StartedLevel& c = GetParam();
  const int full = data().DEFAULT_COUNT_BALL;
  // With a full count of 1 the two kinds of level could not be told apart.
  ASSERT_GT(full, 1);
  OpenMenu();
  Button(c.style)->EventClick();
  Settle();
  // The level is opened by hand, so neither its lock nor its price gets in the way of the start.
  Locks(c.style)->SetValue("open", c.entry);
  ValuesIndication* counter = Value(data().typesIndication.INDICATION_COUNTER_BALL);
  // Clearing the counter first means that the number read at the end was written by this start.
  counter->SetValue(0, 0);
  PressNamed(c.level);
  EXPECT_EQ(model().current_level(), c.level);
  EXPECT_EQ(counter->GetInt(0), c.oneBall ? 1 : full);
}

INSTANTIATE_TEST_SUITE_P(MenuScene, AStartedLevel,
                         ::testing::Values(StartedLevel{"wood", "3", 2, false}, StartedLevel{"wood", "boss", 20, true},
                                           StartedLevel{"steam", "3", 2, true}, StartedLevel{"neon", "boss", 20, true}),
                         [](const ::testing::TestParamInfo<StartedLevel>& i) {
                           // Gives test names such as wood_3 and steam_3. GoogleTest needs them
                           // unique and made of letters, digits and underscores.
                           return std::string(i.param.style) + "_" + i.param.level;
                         });

TEST_F(MenuSceneTest, RatingMarksOnceAndOpensTheStoreEveryTime) {
  OpenMenu();
  PressNamed("", buttons().BUTTON_RATE);
  // The second press must open the store again, which gives two entries in opened, while the
  // achievement stays at 1 and does not rise to 2.
  PressNamed("", buttons().BUTTON_RATE);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], data().ANDROID_URL);
  EXPECT_TRUE(Value(data().typesIndication.INDICATION_RATE)->GetBool(0));
  EXPECT_EQ(AchievementsManager::GetLevel("secret_2_5starrate"), 1.0f);
}

}  // namespace
