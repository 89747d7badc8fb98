// The player's commands: flipper touches with the boss level's single touch, the two
// boosts, and the GUI buttons of the game scene.
#include <ostream>

#include "core/ScriptableLevelAction.h"
#include "RoundTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/SoundManager.h"
#include "support/SoundProbe.h"
#include "table/ball/BallController.h"

namespace round_test {
namespace {

// Shorthand for the shared records that the commands write to. The flipper and boost records come
// from the model's data and not from the scene, so a test reads the effect of a touch or click
// there without asking the table.
class CommandsTest : public RoundTest {
 protected:
  ScriptableLevelAction* FlipperLeft() { return data().typesLevelAction.LEVEL_ACTION_FLIPPER_LEFT; }
  ScriptableLevelAction* FlipperRight() { return data().typesLevelAction.LEVEL_ACTION_FLIPPER_RIGHT; }
  ValuesIndication* BoostLeft() { return Value(ind().INDICATION_BOOST_LEFT); }
  ValuesIndication* BoostRight() { return Value(ind().INDICATION_BOOST_RIGHT); }
  // Crystal(n) adds to the balance, so the helper passes the difference: going from 5 to 0 adds
  // -5. SetCoins works the same way.
  void SetCrystals(int n) { model().Crystal(n - model().Crystal()); }
  void SetCoins(int n) { model().Coin(n - model().Coin()); }
};

TEST_F(CommandsTest, OrdinaryRoundPassesEveryTouchToItsFlipper) {
  // Set before Play, because the first ball is already taken from the counter when the scene has
  // started: 3 leaves 2.
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  Touch(SideScreen::Left, TouchState::TouchIn);
  EXPECT_TRUE(FlipperLeft()->isAction);
  Touch(SideScreen::Right, TouchState::TouchIn);
  EXPECT_TRUE(FlipperRight()->isAction);
  Touch(SideScreen::Left, TouchState::TouchOut);
  EXPECT_FALSE(FlipperLeft()->isAction);
  EXPECT_TRUE(manager()->isNoActionFlipper);  // only the boss's single touch clears it
}

TEST_F(CommandsTest, BossRoundGivesExactlyOneFlipperSwing) {
  // The authored table of level 1 is placed under the level name boss, so the single-touch rules
  // follow from the name and not from the table's layout.
  GameManager* gm = PlayPlaced("wood", "boss");
  Launch();
  FlipperRight()->isAction = false;  // the records live for the whole run
  FlipperLeft()->isAction = true;    // a stale value: a release before any press must not reach the table
  Touch(SideScreen::Left, TouchState::TouchOut);
  EXPECT_TRUE(FlipperLeft()->isAction);
  EXPECT_FALSE(model().isOneTouchModeUseAction);
  FlipperLeft()->isAction = false;

  // Read after the launch, which scores points of its own, so the difference below is the one-tap
  // bonus alone.
  const int score = Score();
  Touch(SideScreen::Left, TouchState::TouchIn);
  EXPECT_TRUE(FlipperLeft()->isAction);
  EXPECT_TRUE(model().isOneTouchModeUseAction);
  EXPECT_FALSE(gm->isNoActionFlipper);
  EXPECT_EQ(Score(), score + data().gamesPoints.GAME_POINT_BOSS_ONE_TAP);

  Touch(SideScreen::Right, TouchState::TouchIn);  // a second press is ignored
  EXPECT_FALSE(FlipperRight()->isAction);
  Touch(SideScreen::Left, TouchState::TouchIn);
  // The bonus is still counted once: neither the press on the other side nor the repeated one on
  // the same side adds to the score.
  EXPECT_EQ(Score(), score + data().gamesPoints.GAME_POINT_BOSS_ONE_TAP);
  Touch(SideScreen::Left, TouchState::TouchOut);  // releases pass on
  EXPECT_FALSE(FlipperLeft()->isAction);
}

TEST_F(CommandsTest, BossRoundIsLostWhenTheBallRestsAtTheFlippersAfterTheTouch) {
  PlayPlaced("wood", "boss");
  Launch();
  // The touch has to be spent first; a ball resting at the flippers does not lose the round while
  // the touch is still available.
  Touch(SideScreen::Left, TouchState::TouchIn);
  // The ball lies in the flipper zone with the wait reloaded.
  level()->isBallInAreaWaitBoss = true;
  // Zone flag and timer are set by hand, so the test does not depend on how the ball rolls. The
  // timer gets its full value to make the two waits below measurable.
  model().TimerWaitBossGameOver = data().TIME_WAIT_BOSS_GAMEOVER;
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER * 0.5);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEPLAY);
  // Together the two waits last the full time plus 0.1 seconds, so the loss must fall in the
  // second one. The extra tenth leaves room for the frame step.
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER * 0.5 + 0.1);
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
}

TEST_F(CommandsTest, BoostIsRefusedWithoutCrystalsThenBoughtAndUsedOncePerBall) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  SetCrystals(0);
  // Slot 0 of a boost record carries three values: the float is the cooldown, the bool tells that
  // the boost is available without paying, and the string becomes "use" once it is spent on the
  // current ball. A refusal must leave all three alone, so the cooldown is remembered here.
  const float cooldown = BoostLeft()->GetFloat(0);
  Click(buttons().BUTTON_BOOST_LEFT);
  EXPECT_EQ(model().Crystal(), 0);
  EXPECT_FALSE(BoostLeft()->GetBool(0));
  EXPECT_FLOAT_EQ(BoostLeft()->GetFloat(0), cooldown);
  EXPECT_EQ(BoostLeft()->GetString(0), "");
  EXPECT_EQ(level()->boostSlowMotion, nullptr);

  SetCrystals(5);
  Click(buttons().BUTTON_BOOST_LEFT);
  // The expected balance is computed from the price table, so the test holds when the price
  // changes, as long as it stays within 5 crystals.
  EXPECT_EQ(model().Crystal(), 5 - data().pricesValue.PRICE_CRYSTAL_WOOD_LEFT_BOOST);
  EXPECT_TRUE(BoostLeft()->GetBool(0));
  // Buying ends the cooldown at once, which is why the float drops to 0 together with the bool
  // turning true.
  EXPECT_FLOAT_EQ(BoostLeft()->GetFloat(0), 0);
  EXPECT_EQ(BoostLeft()->GetString(0), "use");
  EXPECT_EQ(level()->boostSlowMotion, data().typesLevelAction.LEVEL_ACTION_BOOST_SLOWMOTION);
  EXPECT_EQ(Achievement("base_6_useboostslowmotion"), 1);

  Click(buttons().BUTTON_BOOST_LEFT);  // the same ball: nothing
  EXPECT_EQ(model().Crystal(), 5 - data().pricesValue.PRICE_CRYSTAL_WOOD_LEFT_BOOST);
  // The level stays at 1, which shows that the ignored click is not counted as another use.
  EXPECT_EQ(Achievement("base_6_useboostslowmotion"), 1);

  // The right boost widens the flippers, paid on its own.
  Click(buttons().BUTTON_BOOST_RIGHT);
  EXPECT_EQ(level()->boostFlippers, data().typesLevelAction.LEVEL_ACTION_BOOST_FLIPPERS);
  EXPECT_EQ(Achievement("base_8_useboostflippers"), 1);

  LoseBall();  // a new ball: both boosts ready again, switched off on the table
  EXPECT_EQ(BoostLeft()->GetString(0), "");
  EXPECT_FALSE(BoostLeft()->GetBool(0));
  EXPECT_EQ(level()->boostSlowMotion, nullptr);
  EXPECT_EQ(level()->boostFlippers, nullptr);
}

// A boost the player cannot pay for answers with "but1" and changes nothing, on either
// side and in every style (in neon the left one is the super ball).
struct RefusedBoost {
  const char* style;
  // True clicks the left boost button, false the right one.
  bool left;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedBoost. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedBoost& c, std::ostream* os) { *os << c.style << (c.left ? " left" : " right"); }

// Adds only the parameter interface, because CommandsTest already brings in the GoogleTest base
// class; TestWithParam would bring in a second one.
class RefusedBoostTest : public CommandsTest, public ::testing::WithParamInterface<RefusedBoost> {};

TEST_P(RefusedBoostTest, PlaysTheRefusalAndChangesNothing) {
  const RefusedBoost c = GetParam();
  SetBallsPerRound(3);
  Play(c.style, "1");
  Launch();
  SoundManager* sound = test_support::StartSound(world());
  // With no clips there would be no refusal sound to count, and the check after the click would
  // fail for an unrelated reason.
  ASSERT_FALSE(sound->but1.clips.empty());
  SetCrystals(0);
  ValuesIndication* boost = c.left ? BoostLeft() : BoostRight();
  // A boost that is already available costs nothing, so the click would succeed even with 0
  // crystals and the refusal would not be tested.
  ASSERT_FALSE(boost->GetBool(0));
  Click(c.left ? buttons().BUTTON_BOOST_LEFT : buttons().BUTTON_BOOST_RIGHT);
  EXPECT_EQ(test_support::Playing(*sound, sound->but1), 1);
  EXPECT_EQ(test_support::Playing(*sound, sound->pinball_buttons), 0) << "no boost was used";
  EXPECT_EQ(boost->GetString(0), "");
  EXPECT_FALSE(boost->GetBool(0));
  EXPECT_EQ(level()->boostSuperBall, nullptr);
  EXPECT_EQ(model().Crystal(), 0);
}

// Neon runs on both sides, wood only on the left and steam only on the right. No name generator is
// given, so GoogleTest numbers the cases 0 to 3.
INSTANTIATE_TEST_SUITE_P(Styles, RefusedBoostTest,
                         ::testing::Values(RefusedBoost{"neon", true}, RefusedBoost{"neon", false},
                                           RefusedBoost{"wood", true}, RefusedBoost{"steam", false}));

TEST_F(CommandsTest, BoostWhoseCooldownRanOutIsFree) {
  SetBallsPerRound(3);
  Play("neon", "1");
  Launch();
  SetCrystals(0);
  // Sets the available flag directly instead of waiting for the cooldown. With 0 crystals a paid
  // boost would be refused, so reaching "use" shows that nothing had to be paid.
  BoostLeft()->SetValue(true, 0);
  Click(buttons().BUTTON_BOOST_LEFT);
  EXPECT_EQ(BoostLeft()->GetString(0), "use");
  EXPECT_EQ(level()->boostSuperBall, data().typesLevelAction.LEVEL_ACTION_BOOST_SUPER_BALL);
  EXPECT_EQ(Achievement("base_7_useboostsuperball"), 1);
  EXPECT_EQ(model().Crystal(), 0);
}

// In neon the left boost is the super ball: buying it shows the ball's outline for that
// ball, and the next ball starts plain.
TEST_F(CommandsTest, BoughtSuperBallShowsItsLookUntilTheNextBall) {
  SetBallsPerRound(3);
  Play("neon", "1");
  Launch();
  // The same pointer is used again after LoseBall, so the test relies on one ball object serving
  // both the lost ball and the next.
  BallController* ball = level()->ballController.Get();
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ball->spriteOurLine.Get(), nullptr);
  EXPECT_FALSE(ball->isSuperBall());
  SetCrystals(10);
  Click(buttons().BUTTON_BOOST_LEFT);
  ASSERT_EQ(BoostLeft()->GetString(0), "use");
  EXPECT_TRUE(ball->isSuperBall());
  // The state is checked right after the click, while the outline sprite gets two frames to follow
  // it.
  Frames(2);
  EXPECT_TRUE(ball->spriteOurLine->enabled());
  LoseBall();
  EXPECT_FALSE(ball->isSuperBall());
}

TEST_F(CommandsTest, SteamRightBoostAddsThirtySeconds) {
  Play("steam", "1");
  Launch();
  SetCrystals(10);
  // No frame runs between this reading and the click, so the round clock cannot tick in between
  // and the difference is exactly the 30 seconds added.
  const float before = model().Timer;
  Click(buttons().BUTTON_BOOST_RIGHT);
  EXPECT_FLOAT_EQ(model().Timer, before + 30);
  EXPECT_EQ(model().Crystal(), 10 - data().pricesValue.PRICE_CRYSTAL_STEAM_RIGHT_BOOST);
  // On this side the steam style sells time instead of wider flippers, so the flipper achievement
  // must not be granted.
  EXPECT_EQ(Achievement("base_8_useboostflippers"), 0);
}

TEST_F(CommandsTest, ReplayButtonRestartsTheBallOnlyWhenTheTableAllowsIt) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Launch();
  Click(buttons().BUTTON_REPLAY);  // not available yet
  // The refused click leaves the launched ball in play; a restart would have gone back to
  // StartBall.
  EXPECT_EQ(input()->state(), TypeStateInput::PlayGame);
  EXPECT_TRUE(model().isPlayRound);

  Value(ind().INDICATION_AVAILABLE_REPLAY)->SetValue(true, 0);
  Click(buttons().BUTTON_REPLAY);
  EXPECT_EQ(input()->state(), TypeStateInput::StartBall);
  EXPECT_FALSE(model().isPlayRound);
  EXPECT_EQ(Counter(), 2);  // the same ball again
  // The permission is used up by the restart, so another replay needs the table to grant it again.
  EXPECT_FALSE(Value(ind().INDICATION_AVAILABLE_REPLAY)->GetBool(0));
}

TEST_F(CommandsTest, BossReplayButtonReloadsTheRoundAndSpendsTheOneAttempt) {
  GameManager* gm = PlayPlaced("wood", "boss");
  Launch();
  // Gives the round some score, so the zero after the click shows that replaying discards it.
  model().AddToScoreGamePoint(40);
  Click(buttons().BUTTON_REPLAY);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(Value(ind().INDICATION_BOSS_ONEC_ATTEMPT)->GetBool(0));
  // The button loads the scene anew, so the old manager goes away. From here on gm, screen() and
  // input() refer to the new scene, and the unblocked buttons below belong to its own controller.
  gm = WaitForNewScene(gm);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(model().current_level(), "boss");
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  EXPECT_FALSE(input()->isBlockButtons);
}

TEST_F(CommandsTest, ShopBallsOpenTheirWindowsAndUnlockPaysAndSelects) {
  SetBallsPerRound(3);
  Play("wood", "1");
  ValuesIndication* balls = Value(ind().INDICATION_BALLS);
  // Ball 5 costs coins (authored).
  ASSERT_EQ(balls->GetString(4), "coin");
  // A ball's slot holds its currency as the string and its price as the int; the string is emptied
  // once the ball is owned. Buttons count from 1 and slots from 0, so button "5" is slot 4.
  const int price = balls->GetInt(4);

  Click(buttons().BUTTON_SHOP);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);
  // One coin short, the closest balance that must still be refused.
  SetCoins(price - 1);
  Click(buttons().BUTTON_SHOP_BALL, "5");
  EXPECT_EQ(screen(), screens().SCREEN_NO_COIN);
  Click(buttons().BUTTON_OK);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);

  // The 7 coins above the price must be what is left after the unlock, which shows that the price
  // is taken exactly once.
  SetCoins(price + 7);
  Click(buttons().BUTTON_SHOP_BALL, "5");
  EXPECT_EQ(screen(), screens().SCREEN_WINDOW_UNLOCK_BALL);
  EXPECT_EQ(manager()->CURSOR_SHOP_ITEM_BALL_INT, 4);
  Click(buttons().BUTTON_UNLOCK);
  EXPECT_EQ(model().Coin(), 7);
  EXPECT_EQ(balls->GetString(4), "");
  EXPECT_EQ(model().SelectedBall(), 4);
  EXPECT_EQ(Achievement("base_2_buyball"), 1);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);

  Click(buttons().BUTTON_SHOP_BALL, "5");  // already selected: nothing
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);
  Click(buttons().BUTTON_SHOP_BALL, "1");  // owned, not selected: confirm first
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_BALL);
  Click(buttons().BUTTON_YES);
  EXPECT_EQ(model().SelectedBall(), 0);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);

  Click(buttons().BUTTON_SHOP_BALL, "x");  // a malformed name changes nothing
  Click(buttons().BUTTON_SHOP_BALL, "99");
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);
  Click(buttons().BUTTON_BACK);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
}

TEST_F(CommandsTest, ExchangeButtonsCheckTheBalanceFirst) {
  SetBallsPerRound(3);
  Play("wood", "1");
  // One coin below the 1000 that a crystal costs, so the exchange must be refused.
  SetCoins(999);
  SetCrystals(0);
  Click(buttons().BUTTON_COIN_TO_CRYSTAL);
  EXPECT_EQ(screen(), screens().SCREEN_NO_COIN);
  Click(buttons().BUTTON_CRYSTAL_TO_COIN);  // the dialog is taken: the screen still moves
  EXPECT_EQ(screen(), screens().SCREEN_NO_CRYSTAL);
  SetCoins(1500);
  Click(buttons().BUTTON_COIN_TO_CRYSTAL);
  EXPECT_EQ(screen(), screens().SCREEN_COIN_TO_CRYSTAL);
  Click(buttons().BUTTON_YES);
  // 1500 coins less the 1000 for one crystal leave 500.
  EXPECT_EQ(model().Coin(), 500);
  EXPECT_EQ(model().Crystal(), 1);
  EXPECT_EQ(screen(), screens().SCREEN_SHOP);
  Click(buttons().BUTTON_YES);  // no meaning on the shop screen
  EXPECT_EQ(model().Crystal(), 1);
}

TEST_F(CommandsTest, RatingStarMarksRatedAndOpensTheStorePage) {
  SetBallsPerRound(3);
  // Stored before the scene loads, because the rating window is already open when Play returns.
  Value(ind().INDICATION_RATE)->SetValue(8, 0);
  Play("wood", "1");
  ASSERT_EQ(screen(), screens().SCREEN_WINDOW_RATE);
  Click(buttons().BUTTON_RATE_STAR, "1");
  EXPECT_TRUE(Value(ind().INDICATION_RATE)->GetBool(0));
  EXPECT_EQ(Achievement("secret_2_5starrate"), 1);
  // The click marks the rating at once, but the page opens only after a delay, which the 0.6
  // seconds below cover.
  EXPECT_TRUE(opened.empty());
  Seconds(0.6);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], data().ANDROID_URL);
  EXPECT_EQ(screen(), screens().SCREEN_GAMEMENU);
  Click(buttons().BUTTON_RATE_STAR, "4");  // already rated
  Seconds(0.6);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(CommandsTest, LinkButtonsOpenTheirPagesAndSecrets) {
  SetBallsPerRound(3);
  Play("wood", "1");
  Click(buttons().BUTTON_MORE);
  Click(buttons().BUTTON_PRIVACE);
  EXPECT_EQ(Achievement("secret_3_market"), 1);
  EXPECT_EQ(Achievement("secret_4_privacepol"), 1);
  // Both pages are recorded without running a frame, in the order of the clicks. The fixture's
  // opener collects the addresses here, so no browser is started.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], data().ANDROID_STUDIO_URL);
  EXPECT_EQ(opened[1], data().PRIVATE_POLICY);
}

TEST_F(CommandsTest, SoundButtonTogglesTheStoredSetting) {
  SetBallsPerRound(3);
  Play("wood", "1");
  ValuesIndication* sound = Value(ind().INDICATION_SOUND);
  // Compared with the value found at the start, so the test holds whether the sound begins on or
  // off; the second click puts it back.
  const bool before = sound->GetBool(0);
  Click(buttons().BUTTON_SOUND);
  EXPECT_EQ(sound->GetBool(0), !before);
  Click(buttons().BUTTON_SOUND);
  EXPECT_EQ(sound->GetBool(0), before);
}

}  // namespace
}  // namespace round_test
