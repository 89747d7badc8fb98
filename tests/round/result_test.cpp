// The result of a won round: stars, crystals, coins, unlocks, achievements, the win
// window and the progress picture; and the rating prompt the wins lead to.
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "content/ObjectLoader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "gui/GUI_Window_Dialog.h"
#include "RoundTestSupport.h"
#include "support/SoftwareTarget.h"

namespace round_test {
namespace {

class ResultTest : public RoundTest {
 protected:
  // The target is built on the world, so it has to go before the base TearDown destroys that
  // world.
  void TearDown() override {
    target_.reset();
    RoundTest::TearDown();
  }
  // A small software target, so that the table can be photographed.
  void UseRenderer() {
    target_ = std::make_unique<test_support::SoftwareTarget>(world());
    ASSERT_TRUE(target_->renderer());
    engine::Screen::Of(world()).SetSize(135, 240);
  }
  // Returns null when there is no GUI, no second window, or a second window of another type, so
  // the tests can use null to mean that the win window is not up yet.
  GUI_Window_Dialog* WinDialog() {
    ManagerGUI* gui = world().FindFirst<ManagerGUI>();
    return gui ? dynamic_cast<GUI_Window_Dialog*>(gui->second_window.Get()) : nullptr;
  }
  // A missing node counts as hidden, which lets the tests ask about a block without checking the
  // pointer first.
  static bool Shown(engine::Node* n) { return n && n->activeSelf(); }
  bool PictureSaved(const std::string& style, const std::string& level) {
    return std::filesystem::exists(ObjectLoader::PathSaveProgress(style, level));
  }
  // A daily counts only on days it is drawn.
  float Daily() { return AchievementsManager::Q()->Find("daily_5levels") ? Achievement("daily_5levels") : -1; }

  std::unique_ptr<test_support::SoftwareTarget> target_;
};

TEST_F(ResultTest, FirstWinWithTwoBallsLeftPaysThreeStarsAndOpensTheNextLevel) {
  UseRenderer();
  SetBallsPerRound(3);
  GameManager* gm = Play("wood", "1");
  const int coins = model().Coin(), crystals = model().Crystal();
  const float daily = Daily();
  const int before = Score();
  Launch();
  model().AddToScoreGamePoint(300);
  CompletePicture();
  const int score = Score();
  EXPECT_EQ(score, before + 300 + data().gamesPoints.GAME_POINT_START_BALL +
                       data().gamesPoints.GAME_POINT_COMPLETE_LEVEL_SIMPLE);
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_WIN);
  EXPECT_EQ(gm->value_star, 3);
  EXPECT_EQ(gm->current_level_index, 0);
  EXPECT_EQ(gm->delta_reward(), 3);
  EXPECT_EQ(gm->delta_reward_crystal, 3);
  EXPECT_EQ(Stars("wood")->GetInt(0), 3);
  EXPECT_EQ(Locks("wood")->GetString(1), "open");
  EXPECT_EQ(Locks("wood")->GetString(2), "close");
  EXPECT_EQ(Achievement("base_3_win3stars"), 1);
  if (daily >= 0) {
    EXPECT_EQ(Daily(), daily + 1);
  }
  EXPECT_EQ(Value(ind().INDICATION_RATE)->GetInt(0), 1);  // a win towards the rating prompt

  // The win window after its delay, filled with the result.
  Seconds(1.5);
  EXPECT_EQ(WinDialog(), nullptr);
  Seconds(0.6);
  GUI_Window_Dialog* dialog = WinDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->typeWindow, data().typesWindows.WINDOW_YOU_WIN);
  ASSERT_NE(dialog->valueCoin, nullptr);
  EXPECT_EQ(dialog->valueCoin->text, std::to_string(score));
  EXPECT_TRUE(Shown(dialog->blockCRYSTAL));
  ASSERT_NE(dialog->valueCrystal, nullptr);
  EXPECT_EQ(dialog->valueCrystal->text, "3");
  EXPECT_TRUE(Shown(dialog->blockSTARS));
  EXPECT_EQ(model().Coin(), coins);  // nothing paid before the player leaves

  Click(buttons().BUTTON_NEXT);
  EXPECT_EQ(screen(), screens().SCREEN_LOADING);
  ASSERT_NE(WaitForNewScene(gm), nullptr);
  EXPECT_EQ(model().Coin(), coins + score);
  EXPECT_EQ(model().Crystal(), crystals + 3);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(model().current_level(), "2");
  EXPECT_TRUE(PictureSaved("wood", "1"));
  EXPECT_NE(ObjectLoader::Q()->GetSpriteLeveProgress("wood_1"), nullptr);
}

TEST_F(ResultTest, RepeatWinWithFewerStarsPaysOnlyTheScore) {
  UseRenderer();
  Stars("wood")->SetValue(3, 0);
  Locks("wood")->SetValue(std::string("open"), 1);
  SetBallsPerRound(3);
  GameManager* gm = Play("wood", "1");
  const int coins = model().Coin(), crystals = model().Crystal();
  const float daily = Daily();
  Launch();
  LoseBall();  // one ball lost: two stars at most
  Launch();
  CompletePicture();
  EXPECT_EQ(gm->value_star, 2);
  EXPECT_EQ(gm->delta_reward(), 0);
  EXPECT_EQ(gm->delta_reward_crystal, 0);
  EXPECT_EQ(Stars("wood")->GetInt(0), 3);
  EXPECT_EQ(Achievement("base_3_win3stars"), 0);
  if (daily >= 0) {
    EXPECT_EQ(Daily(), daily + 1);
  }
  const int score = Score();
  Seconds(2.1);
  GUI_Window_Dialog* dialog = WinDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Shown(dialog->blockCRYSTAL));
  // No new stars: the window shows the three the table already holds, never a blank.
  EXPECT_TRUE(Shown(dialog->blockSTARS));
  for (engine::UIImage* star : {dialog->star1_win, dialog->star2_win, dialog->star3_win}) {
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->color.a, 1.0f) << "a held star is shown";
  }
  Click(buttons().BUTTON_NEXT);
  ASSERT_NE(WaitForNewScene(gm), nullptr);
  EXPECT_EQ(model().Coin(), coins + score);
  EXPECT_EQ(model().Crystal(), crystals);
  EXPECT_FALSE(PictureSaved("wood", "1"));
}

// Home pays the same reward as "next" but reloads the level just won. No renderer is set up here,
// so the payment is also shown not to depend on the picture.
TEST_F(ResultTest, HomeFromTheWinWindowPaysOnceAndPlaysTheLevelAgain) {
  SetBallsPerRound(3);
  GameManager* gm = Play("wood", "1");
  const int coins = model().Coin(), crystals = model().Crystal();
  Launch();
  CompletePicture();
  const int score = Score();
  Seconds(2.1);
  Click(buttons().BUTTON_HOME);
  Click(buttons().BUTTON_HOME);  // swallowed: the buttons are blocked while loading
  ASSERT_NE(WaitForNewScene(gm), nullptr);
  EXPECT_EQ(model().Coin(), coins + score);
  EXPECT_EQ(model().Crystal(), crystals + 3);
  EXPECT_EQ(model().current_level(), "1");
  EXPECT_EQ(scenes().currentSceneName(), "GAME_SCENE");
}

TEST_F(ResultTest, SteamStarsFollowTheTimeLeft) {
  struct Case {
    float timeLeft;
    int stars;
  };
  // The limits are strict: 40.5 s gives three stars but exactly 40 gives two, and 35.5 gives two
  // but exactly 30 gives one. Below that a win keeps its one star.
  for (Case c : {Case{40.5f, 3}, Case{40.0f, 2}, Case{35.5f, 2}, Case{30.0f, 1}, Case{12.0f, 1}}) {
    GameManager* gm = Play("steam", "1");
    ASSERT_NE(gm, nullptr);
    Launch();
    // Set after the launch and followed at once by the win, with no frame between, so the clock
    // still holds exactly this value when the stars are worked out.
    model().Timer = c.timeLeft;
    CompletePicture();
    EXPECT_EQ(gm->value_star, c.stars) << c.timeLeft << " s left";
  }
}

TEST_F(ResultTest, FirstBossWinPaysTenCrystalsAndGoesToTheMenu) {
  GameManager* gm = PlayPlaced("wood", "boss");
  const int crystals = model().Crystal();
  Launch();
  CompletePicture();
  EXPECT_EQ(gm->current_level_index, 20);
  EXPECT_EQ(Stars("wood")->GetInt(20), 3);
  EXPECT_EQ(gm->delta_reward_crystal, 10);
  EXPECT_EQ(Achievement("base_4_winboss"), 1);
  EXPECT_EQ(Achievement("secret_5_boss_oneattempt"), 1);
  Seconds(2.1);
  GUI_Window_Dialog* dialog = WinDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->valueCrystal->text, "10");
  EXPECT_TRUE(Shown(dialog->blockSTARS)) << "the boss's three stars";
  Click(buttons().BUTTON_NEXT);
  ASSERT_NE(WaitForNewScene(gm), nullptr);
  EXPECT_EQ(model().Crystal(), crystals + 10);
  EXPECT_EQ(scenes().currentSceneName(), "Menu");
}

// The spent attempt outlives the scene reload: the win after a loss still pays the first-win
// crystals but not the secret. The next win finds three stars already stored, so the gain is 3 - 3
// = 0 and nothing is paid.
TEST_F(ResultTest, BossAttemptLostBeforeKeepsTheOneAttemptSecretAndALaterWinPaysNothing) {
  GameManager* gm = PlayPlaced("wood", "boss");
  Launch();
  LoseBall();
  Click(buttons().BUTTON_HOME);
  gm = WaitForNewScene(gm);
  ASSERT_NE(gm, nullptr);
  Launch();
  CompletePicture();
  EXPECT_EQ(Achievement("secret_5_boss_oneattempt"), 0);
  EXPECT_EQ(gm->delta_reward_crystal, 10);

  gm = PlayPlaced("wood", "boss");
  Launch();
  CompletePicture();
  EXPECT_EQ(gm->delta_reward(), 0);
  EXPECT_EQ(gm->delta_reward_crystal, 0);
  EXPECT_EQ(Achievement("base_4_winboss"), 1);
}

// The search starts at the slot after the won level and passes over those held back. Level "6" is
// index 5, so slot 6 is tried first and, if held back, slot 7 opens. After level "20" only slot
// 20, the boss, remains, and if it is held back nothing opens.
TEST_F(ResultTest, AWinOpensTheNextLevelThatIsNotHeldBack) {
  struct Case {
    const char* level;
    int heldBack;  // index marked "close_dev1", or -1
    int opened;    // index opened, or -1
  };
  for (Case c : {Case{"6", 6, 7}, Case{"6", -1, 6}, Case{"20", -1, 20}, Case{"20", 20, -1}}) {
    ValuesIndication* locks = Locks("wood");
    // The cases share one world, so each closes the slots again first, or a level opened by the
    // case before would still count.
    for (int i = 1; i <= 20; ++i) locks->SetValue(std::string("close"), i);
    if (c.heldBack >= 0) locks->SetValue(std::string("close_dev1"), c.heldBack);
    PlayPlaced("wood", c.level);
    Launch();
    CompletePicture();
    for (int i = 1; i <= 20; ++i) {
      // Every slot is compared, so a win that opens a second level or overwrites a "close_dev1"
      // mark fails too.
      const std::string want = i == c.opened ? "open" : i == c.heldBack ? "close_dev1" : "close";
      EXPECT_EQ(locks->GetString(i), want) << "level " << c.level << ", index " << i;
    }
  }
}

// "Next" after a win goes to the next table, or back to the menu when that table is
// held back (not in the game yet), keeping the level just won as the current one.
TEST_F(ResultTest, NextAfterAWinSkipsToTheMenuWhenTheNextTableIsHeldBack) {
  struct Case {
    const char* style;
    const char* won;
    bool nextHeldBack;
    const char* scene;  // loaded by "next"
    const char* level;  // the model's level when it loads
  };
  UseRenderer();
  scenes().RegisterScene("Menu", [](engine::World&) {});  // an empty menu that leaves the level alone
  const Case cases[] = {
      {"wood", "2", false, "GAME_SCENE", "3"},
      {"wood", "2", true, "Menu", "2"},
      {"steam", "2", true, "Menu", "2"},
      {"wood", "20", true, "Menu", "20"},  // the boss held back
  };
  for (const Case& c : cases) {
    ValuesIndication* locks = Locks(c.style);
    for (int i = 1; i <= 20; ++i) locks->SetValue(std::string(c.nextHeldBack ? "close_dev1" : "close"), i);
    // The level being played has to be open itself: "2" is slot 1 and "20" is slot 19. This comes
    // after the loop, which has just marked that slot as well.
    locks->SetValue(std::string("open"), std::atoi(c.won) - 1);
    PlayPlaced(c.style, c.won);
    Launch();
    CompletePicture();
    Seconds(2.2);  // the win window is up
    std::string scene, level;
    // Subscribed only after the round is up, so the load made by PlayPlaced is not recorded.
    // WaitForNewScene would not work here, because the empty menu never creates a game manager.
    auto id = scenes().eventSceneLoaded.Subscribe([&](const std::string& name) {
      // The comma keeps both assignments under the one condition, so scene and level come from the
      // same first load and a later one cannot change either.
      if (scene.empty()) scene = name, level = model().current_level();
    });
    Click(buttons().BUTTON_NEXT);
    for (int i = 0; i < 200 && scene.empty(); ++i) Frames(1);
    // The handler refers to locals of this loop pass, so it has to be removed before they go out
    // of scope.
    scenes().eventSceneLoaded.Unsubscribe(id);
    EXPECT_EQ(scene, c.scene) << c.style << " " << c.won << (c.nextHeldBack ? ", next held back" : "");
    EXPECT_EQ(level, c.level) << c.style << " " << c.won;
    Frames(3);
  }
}

// The win that brings the count from 7 to 8 does not interrupt its own result. The prompt waits
// for the next scene start, and showing it sets the count back to 0.
TEST_F(ResultTest, EightWinsBringTheRatingPromptAtTheNextStart) {
  SetBallsPerRound(3);
  ValuesIndication* rate = Value(ind().INDICATION_RATE);
  rate->SetValue(7, 0);
  GameManager* gm = Play("wood", "1");
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);  // seven wins: no prompt yet
  Launch();
  CompletePicture();
  EXPECT_EQ(rate->GetInt(0), 8);
  Seconds(2.1);
  Click(buttons().BUTTON_HOME);
  gm = WaitForNewScene(gm);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_RATE);
  EXPECT_EQ(rate->GetInt(0), 0);
  ManagerGUI* gui = world().FindFirst<ManagerGUI>();
  ASSERT_NE(gui->second_window.Get(), nullptr);
  EXPECT_EQ(gui->second_window->typeWindow, data().typesWindows.WINDOW_RATE);

  // "Later": back to the game menu, asked again after more wins.
  Click(buttons().BUTTON_OK);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  EXPECT_EQ(rate->GetString(0), "wait");
  EXPECT_FALSE(rate->GetBool(0));
}

// The prompt comes at the start of a round after more than 7 wins for a player never
// asked, and after more than 10 for one who answered "later": exactly 7 or 10 is not yet.
struct RatePromptCase {
  const char* answer;  // "" never asked, "wait" answered later
  int wins;
  bool asked;
};

void PrintTo(const RatePromptCase& c, std::ostream* os) { *os << '"' << c.answer << "\" with " << c.wins << " wins"; }

class RatePrompt : public RoundTest, public ::testing::WithParamInterface<RatePromptCase> {};

TEST_P(RatePrompt, ComesOnlyAfterMoreWinsThanTheThreshold) {
  const RatePromptCase c = GetParam();
  ValuesIndication* rate = Value(ind().INDICATION_RATE);
  rate->SetValue(std::string(c.answer), 0);
  rate->SetValue(c.wins, 0);
  SetBallsPerRound(3);
  Play("wood", "1");
  EXPECT_EQ(screen() == screens().SCREEN_WINDOW_RATE, c.asked);
  EXPECT_EQ(rate->GetInt(0), c.asked ? 0 : c.wins);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RatePrompt,
                         ::testing::Values(RatePromptCase{"", 7, false}, RatePromptCase{"", 8, true},
                                           RatePromptCase{"wait", 8, false}, RatePromptCase{"wait", 10, false},
                                           RatePromptCase{"wait", 11, true}));

TEST_F(ResultTest, ARatedPlayerIsNeverAskedAndWinsStopCounting) {
  SetBallsPerRound(3);
  ValuesIndication* rate = Value(ind().INDICATION_RATE);
  rate->SetValue(true, 0);
  // The bool and the int share slot 0 without replacing each other. A count of 30 is well past the
  // 8 that brings the prompt, so only the rated mark can be holding it back.
  rate->SetValue(30, 0);
  Play("wood", "1");
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  Launch();
  CompletePicture();
  // Still 30 and not 31: once the player has rated, a win no longer adds to the count.
  EXPECT_EQ(rate->GetInt(0), 30);
}

}  // namespace
}  // namespace round_test
