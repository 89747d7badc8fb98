// The menu bot of unattended runs: it picks a style and the first unplayed open level
// through the real buttons, counts the levels it started and ends the run after them.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/RectTransform.h"
#include "gui/menu/MenuBot.h"
#include "round/RoundBot.h"

namespace {

class MenuBotTest : public gui_test::MenuSceneTest {
 protected:
  // Runs frames until the game scene is there.
  bool RunUntilGame(int limit = 600) {
    for (int i = 0; i < limit && !world().FindFirst<GameManager>(); ++i) {
      EnsureLevelButtons();
      Frames(1);
    }
    return world().FindFirst<GameManager>() != nullptr;
  }
};

TEST_F(MenuBotTest, BotStartsTheFirstOpenLevelAndQuitsAfterItsCount) {
  int quits = 0;
  MenuBot* bot = StartMenuBot(world(), 1, [&quits] { ++quits; });
  OpenMenu();
  ASSERT_TRUE(RunUntilGame()) << "the bot went through the style card and a level button";
  EXPECT_EQ(model().current_style(), "wood");
  EXPECT_EQ(model().current_level(), "1");
  Frames(10);
  EXPECT_EQ(bot->levelsStarted(), 1);
  EXPECT_EQ(quits, 0) << "the round is still on";

  // The round ends: with its one level played the bot ends the run, once.
  model().typeScreenCurrent(screens().SCREEN_WINDOW_LOSE);
  Frames(40);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(bot->finished());
}

TEST_F(MenuBotTest, BotSkipsLevelsWonBefore) {
  ValuesIndication* stars = Value(data().typesIndication.INDICATION_LEVELS_STATES_WOOD_STAR);
  ValuesIndication* locks = Value(data().typesIndication.INDICATION_LEVELS_STATES_WOOD);
  locks->SetValue(std::string("open"), 1);
  stars->SetValue(2, 0);  // level 1 won already
  StartMenuBot(world(), 1, [] {});
  OpenMenu();
  ASSERT_TRUE(RunUntilGame());
  EXPECT_EQ(model().current_level(), "2");
}

// Two levels with the round bot at the table: the lost first round is answered, the
// replay is left for the menu, the level is tried again, and the run ends after it.
TEST_F(MenuBotTest, BotPlaysTwoLevelsThroughMenuAndRounds) {
  int quits = 0;
  MenuBot* bot = StartMenuBot(world(), 2, [&quits] { ++quits; });
  RoundBot* player = world().CreateWith<RoundBot>("RoundBot", nullptr, 1);
  world().DontDestroyOnLoad(player->node());
  OpenMenu();
  int menus = 0;
  bool inMenu = true;
  for (int i = 0; i < 20000 && !quits; ++i) {
    EnsureLevelButtons();
    Frames(1);
    const bool nowMenu = menu() != nullptr;
    if (nowMenu && !inMenu) ++menus;
    inMenu = nowMenu;
  }
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(bot->levelsStarted(), 2);
  EXPECT_GE(menus, 1) << "the bot came back to the menu between the levels";
  EXPECT_TRUE(player->endScreen()) << "the second round ended too";
}

}  // namespace
