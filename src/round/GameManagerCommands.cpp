// The player's commands in the game scene: flipper touches (with the boss level's single
// touch), the two boosts and the dispatcher of the GUI buttons.
#include <string>

#include "core/DataGameDefines.h"
#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/ScriptableLevelAction.h"
#include "core/Shop.h"
#include "engine/core/tween/Tweens.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GUI_Window_Dialog.h"
#include "gui/GuiSupport.h"
#include "round/GameManager.h"
#include "services/WebPages.h"
#include "services/AdMob.h"
#include "sound/SoundManager.h"
#include "table/Level.h"
#include "table/flippers/FlipperZone.h"
#include "table/ball/BallController.h"

namespace {

void Click() { SoundManager::Play(&SoundManager::click); }

}  // namespace

// ---- touches ----

void GameManager::ActionOnEventTouch(SideScreen sideScreen, TouchState touchState) {
  // Ordinary levels pass each touch straight on. In one-touch mode the first press is scored,
  // turns on the flippers' slow motion and is the only press passed on.
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  if (!m->isOneTouchMode) {
    ActionTouch(sideScreen, touchState);
    return;
  }
  if (!m->isOneTouchModeUseAction) {
    // Touch reports both halves each time, right first, so a press on the left comes after a
    // TouchOut for the right. That release must not spend the tap.
    if (touchState != TouchState::TouchIn) return;
    if (RoundGui* gui = Gui()) gui->OneTap(false);
    m->AddToScoreGamePoint(d->gamesPoints.GAME_POINT_BOSS_ONE_TAP);
    if (Level* l = level.Get())
      if (FlipperZone* flippers = l->flipperZone.Get()) flippers->IsSetOnSlowMotionBoost(true);
    m->isOneTouchModeUseAction = true;
    ActionTouch(sideScreen, TouchState::TouchIn);
    isNoActionFlipper = false;
    return;
  }
  // Later presses are swallowed, but releases still pass; otherwise the flipper action started by
  // the tap would stay on.
  if (touchState == TouchState::TouchOut) ActionTouch(sideScreen, TouchState::TouchOut);
}

// Turns a screen half into its flipper record, on while held and off when released. Touch reports
// levels, not edges, so the table can receive the same state several times in a row. A side of
// None does nothing.
void GameManager::ActionTouch(SideScreen sideScreen, TouchState touchState) {
  DataGameDefines* d = data();
  if (!d) return;
  ScriptableLevelAction* action = nullptr;
  if (sideScreen == SideScreen::Left) action = d->typesLevelAction.LEVEL_ACTION_FLIPPER_LEFT;
  else if (sideScreen == SideScreen::Right) action = d->typesLevelAction.LEVEL_ACTION_FLIPPER_RIGHT;
  if (!action) return;
  action->isAction = touchState == TouchState::TouchIn;
  if (Level* l = level.Get()) l->LevelAction(action);
}

// ---- boosts ----

void GameManager::PressBoost(bool left) {
  // Buys the boost if needed and uses it in the same press. The flag means it is available without
  // paying, and the text "use" means it is spent, which makes further presses do nothing.
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  ValuesIndication* boost =
      Value(left ? d->typesIndication.INDICATION_BOOST_LEFT : d->typesIndication.INDICATION_BOOST_RIGHT);
  if (!boost) return;
  if (boost->GetString(0) == "use") return;

  const TypesLevelAction& a = d->typesLevelAction;
  const PricesValue& p = d->pricesValue;
  const std::string& style = m->current_style();
  // The style decides what the button does and costs: the right one is flippers in wood and neon
  // but extra time in steam. Another style leaves the record null, and ActionBoost then only plays
  // its sound.
  ScriptableLevelAction* record = nullptr;
  int price = 0;
  if (style == "wood") {
    record = left ? a.LEVEL_ACTION_BOOST_SLOWMOTION : a.LEVEL_ACTION_BOOST_FLIPPERS;
    price = left ? p.PRICE_CRYSTAL_WOOD_LEFT_BOOST : p.PRICE_CRYSTAL_WOOD_RIGHT_BOOST;
  } else if (style == "steam") {
    record = left ? a.LEVEL_ACTION_BOOST_SLOWMOTION : a.LEVEL_ACTION_BOOST_ADD_TIME;
    price = left ? p.PRICE_CRYSTAL_STEAM_LEFT_BOOST : p.PRICE_CRYSTAL_STEAM_RIGHT_BOOST;
  } else if (style == "neon") {
    record = left ? a.LEVEL_ACTION_BOOST_SUPER_BALL : a.LEVEL_ACTION_BOOST_FLIPPERS;
    price = left ? p.PRICE_CRYSTAL_NEON_LEFT_BOOST : p.PRICE_CRYSTAL_NEON_RIGHT_BOOST;
  }

  if (!boost->GetBool(0)) {
    // With too few crystals nothing is marked, so the button can be pressed again later.
    if (!m->TryUseCrystal(price)) {
      SoundManager::Play(&SoundManager::but1);
      return;
    }
    boost->SetValue(true, 0);
  }
  boost->SetValue(0.0f, 0);
  // The string is spelled out because overload resolution prefers turning a bare literal into a
  // bool over building a std::string.
  boost->SetValue(std::string("use"), 0);
  ActionBoost(record);
}

// Carries out a boost without checking payment; PressBoost has done that. The sound plays even for
// a null record.
void GameManager::ActionBoost(ScriptableLevelAction* record) {
  SoundManager::Play(&SoundManager::pinball_buttons);
  DataGameDefines* d = data();
  if (!record || !d) return;
  const TypesLevelAction& a = d->typesLevelAction;
  // Extra time concerns only the model's timer, so it returns before the achievements and without
  // sending an action to the table.
  if (record == a.LEVEL_ACTION_BOOST_ADD_TIME) {
    if (Model* m = model()) m->Boost30Sec();
    return;
  }
  if (record == a.LEVEL_ACTION_BOOST_SLOWMOTION) game_links::AchievementAdd("base_6_useboostslowmotion", 1);
  else if (record == a.LEVEL_ACTION_BOOST_SUPER_BALL) game_links::AchievementAdd("base_7_useboostsuperball", 1);
  else if (record == a.LEVEL_ACTION_BOOST_FLIPPERS) game_links::AchievementAdd("base_8_useboostflippers", 1);
  record->isAction = true;
  if (Level* l = level.Get()) l->LevelAction(record);
}

void GameManager::TO_SHOP() {
  DataGameDefines* d = data();
  if (d) OpenWindowOn(d->typesScreens.SCREEN_SHOP, d->typesWindows.WINDOW_SHOP);
}

// ---- buttons ----

bool GameManager::OnGameOrMenuBefore(TypeScreen* previous) const {
  // A null previous screen gives false, which makes CloseRateDialog fall back to the
  // ready-to-launch screen.
  DataGameDefines* d = data();
  return d && previous && (previous == d->typesScreens.SCREEN_GAMEMENU || previous == d->typesScreens.SCREEN_GAMEPLAY);
}

void GameManager::CloseRateDialog(TypeScreen* previous) {
  DataGameDefines* d = data();
  if (!d) return;
  // The prompt opens as the round starts, over the menu's last screen: it then returns
  // to the round's ready-to-launch screen.
  if (!OnGameOrMenuBefore(previous)) previous = d->typesScreens.SCREEN_GAMEMENU;
  OpenWindowOn(previous, d->typesWindows.WINDOW_GAMEMENU);
}

// The flag makes this a one-time step: the achievement is set once, Start stops prompting and wins
// are no longer counted.
void GameManager::MarkRated() {
  DataGameDefines* d = data();
  ValuesIndication* rate = d ? Value(d->typesIndication.INDICATION_RATE) : nullptr;
  if (!rate || rate->GetBool(0)) return;
  game_links::AchievementSet("secret_2_5starrate", 1);
  rate->SetValue(true, 0);
}

void GameManager::PressRateStar(ButtonCustomNew* button) {
  Model* m = model();
  DataGameDefines* d = data();
  ValuesIndication* rate = d ? Value(d->typesIndication.INDICATION_RATE) : nullptr;
  // The first press sets the flag through MarkRated, so more presses during the half-second wait
  // below are ignored.
  if (!m || !rate || rate->GetBool(0)) return;
  MarkRated();
  // Star buttons are numbered from 0: number 4 shows five stars. A name without a number gives -1
  // and shows one.
  const int star = shop::NumberOf(button->Name).value_or(-1);
  if (RoundGui* gui = Gui())
    if (auto* dialog = dynamic_cast<GUI_Window_Dialog*>(gui->second_window()))
      dialog->ShowStars(star < 0 ? 1 : star + 1);
  // Remembered now, since the model's last screen may have changed by the time the callback runs.
  TypeScreen* previous = m->lastScreen;
  engine::KillAndReset(seqRate_);
  engine::Ref<GameManager> self(this);
  seqRate_ = engine::NewSequence(world());
  seqRate_->SetTarget(this);
  seqRate_->AppendInterval(0.5f);
  seqRate_->AppendCallback([self, previous] {
    GameManager* g = self.Get();
    DataGameDefines* data = g ? g->data() : nullptr;
    if (!data) return;
    Model* model = g->model();
    // Another button may have closed the prompt during the wait; the current screen is then left
    // alone, and the page opens all the same.
    if (model && model->typeScreenCurrent() == data->typesScreens.SCREEN_WINDOW_RATE) g->CloseRateDialog(previous);
    web_pages::Open(data->ANDROID_URL);
  });
}

void GameManager::PressShopBall(ButtonCustomNew* button) {
  Model* m = model();
  std::optional<int> number = shop::NumberOf(button->Name);
  if (!m || !number || *number < 1) return;
  CURSOR_SHOP_ITEM_BALL_STR = button->Name;
  // Ball buttons are numbered from 1 and the cursor from 0, so button 3 selects index 2. The
  // cursor is kept because the unlock and yes buttons act on it later.
  CURSOR_SHOP_ITEM_BALL_INT = *number - 1;
  const shop::Offer offer = shop::PressBall(*m, CURSOR_SHOP_ITEM_BALL_INT);
  if (offer.window) OpenWindowOn(offer.screen, offer.window);
}

void GameManager::PressUnlock() {
  Model* m = model();
  DataGameDefines* d = data();
  // The cursor outlives the dialog that set it, so the purchase is tied to the unlock screen. If
  // it fails, the window stays open.
  if (!m || !d || m->typeScreenCurrent() != d->typesScreens.SCREEN_WINDOW_UNLOCK_BALL) return;
  if (shop::BuyBall(*m, CURSOR_SHOP_ITEM_BALL_INT)) TO_SHOP();
}

// Finds the command by comparing the button's type with the entries in the defines. Many buttons
// depend on the current screen as well, and a pair not handled below has no further effect.
void GameManager::ActionOnEventClickButton(ButtonCustomNew* dataButton) {
  Model* m = model();
  DataGameDefines* d = data();
  if (!dataButton || !m || !d) return;
  TypeButton* b = dataButton->typeButton;
  if (!b) return;
  const TypesButtons& k = d->typesButtons;
  const TypesScreens& s = d->typesScreens;
  const TypesWindows& w = d->typesWindows;
  const TypesIndication& t = d->typesIndication;
  // Read once on entry, so the branches test the screen on which the button was pressed even after
  // they have opened another.
  TypeScreen* screen = m->typeScreenCurrent();

  if (b == k.BUTTON_SOUND) {
    Click();
    if (ValuesIndication* sound = Value(t.INDICATION_SOUND)) sound->ChangeValue(true, 0);
  } else if (b == k.BUTTON_BOOST_LEFT) {
    PressBoost(true);
  } else if (b == k.BUTTON_BOOST_RIGHT) {
    PressBoost(false);
  } else if (b == k.BUTTON_BACK) {
    Click();
    if (screen == s.SCREEN_SHOP || screen == s.SCREEN_ACHIVE_GIFT) {
      OpenWindowOn(s.SCREEN_GAMEMENU, w.WINDOW_GAMEMENU);
      // The shop and achievement branches hid the ball, so the way back has to show it again.
      ShowBallOfLevel();
    } else if (screen == s.SCREEN_GAMEPLAY || screen == s.SCREEN_GAMEMENU) {
      // Leaving an unfinished round, with a ball in play or one waiting to be launched,
      // discards its score: only a finished round pays out.
      if (RoundGui* gui = Gui()) gui->Hide();
      // Stopping first makes a late game-over report do nothing, so it cannot place a new ball or
      // start the lose process while the menu loads.
      GameStop();
      m->ResetScore();
      ToLevels();
    } else if (screen == s.SCREEN_WINDOW_LOSE) {
      if (RoundGui* gui = Gui()) gui->Hide();
      ToLevels();
    } else if (screen == s.SCREEN_WINDOW_WIN) {
      // Back from a won round: the result is paid out and the level menu shown.
      isGoHome = true;
      EndWinProcess();
    }
  } else if (b == k.BUTTON_ACHIVE) {
    if (ValuesIndication* achive = Value(t.INDICATION_BUTTON_ACHIVE))
      if (achive->GetString(0) == "notification") achive->SetValue(std::string("done"), 0);
    SetScreen(s.SCREEN_ACHIVE_GIFT);
    Click();
    if (RoundGui* gui = Gui()) gui->OpenWindow(w.WINDOW_ACHIEV);
    HideBallOfLevel();
  } else if (b == k.BUTTON_SHOP) {
    SetScreen(s.SCREEN_SHOP);
    Click();
    if (RoundGui* gui = Gui()) gui->OpenWindow(w.WINDOW_SHOP);
    HideBallOfLevel();
  } else if (b == k.BUTTON_COIN_TO_CRYSTAL) {
    Click();
    // Exactly 1000 coins are enough for the exchange; 999 leads to the dialog for missing coins.
    if (m->Coin() >= 1000) OpenWindowOn(s.SCREEN_COIN_TO_CRYSTAL, w.WINDOW_COIN_TO_CRYSTAL);
    else OpenWindowOn(s.SCREEN_NO_COIN, w.WINDOW_NO_COIN);
  } else if (b == k.BUTTON_CRYSTAL_TO_COIN) {
    Click();
    if (m->Crystal() >= 1) OpenWindowOn(s.SCREEN_CRYSTAL_TO_COIN, w.WINDOW_CRYSTAL_TO_COIN);
    else OpenWindowOn(s.SCREEN_NO_CRYSTAL, w.WINDOW_NO_CRYSTAL);
  } else if (b == k.BUTTON_SHOW_ADS) {
    Click();
    ValuesIndication* ads = Value(t.INDICATION_TIMER_ADS);
    if (ads && ads->GetBool(0)) return;
    if (screen == s.SCREEN_NO_COIN) TO_SHOP();  // the dialog that offered the video closes
    m->ShowRewardVideo200Coin();
  } else if (b == k.BUTTON_OK) {
    Click();
    if (screen == s.SCREEN_NO_COIN || screen == s.SCREEN_NO_CRYSTAL) {
      TO_SHOP();
    } else if (screen == s.SCREEN_WINDOW_RATE) {
      CloseRateDialog(m->lastScreen);
      // Putting the prompt off is noted only if there is no answer yet. Start then waits for more
      // than 10 wins instead of more than 7.
      if (ValuesIndication* rate = Value(t.INDICATION_RATE))
        if (!rate->GetBool(0) && rate->GetString(0).empty()) rate->SetValue(std::string("wait"), 0);
    }
  } else if (b == k.BUTTON_YES) {
    Click();
    if (shop::Confirm(*m, screen, CURSOR_SHOP_ITEM_BALL_INT) != shop::Confirmed::Nothing) TO_SHOP();
  } else if (b == k.BUTTON_NO) {
    Click();
    if (screen == s.SCREEN_CRYSTAL_TO_COIN || screen == s.SCREEN_COIN_TO_CRYSTAL || screen == s.SCREEN_SELECT_BALL ||
        screen == s.SCREEN_WINDOW_UNLOCK_BALL)
      TO_SHOP();
  } else if (b == k.BUTTON_SHOP_BALL) {
    PressShopBall(dataButton);
  } else if (b == k.BUTTON_UNLOCK) {
    PressUnlock();
  } else if (b == k.BUTTON_NEXT) {
    if (screen == s.SCREEN_WINDOW_WIN) {
      // Written out because an earlier press may have left it true, and LoadNext would then go to
      // the menu.
      isGoHome = false;
      EndWinProcess();
    }
  } else if (b == k.BUTTON_HOME) {
    // Both cases load the game scene again through Replay. After a win isGoHome is set first, so
    // the reward is paid instead of the score being dropped.
    if (screen == s.SCREEN_WINDOW_LOSE) {
      ShowInterstitial();
      Replay();
    } else if (screen == s.SCREEN_WINDOW_WIN) {
      ShowInterstitial();
      isGoHome = true;
      Replay();
    }
  } else if (b == k.BUTTON_RATE) {
    MarkRated();
    if (screen == s.SCREEN_WINDOW_RATE) CloseRateDialog(m->lastScreen);
    web_pages::Open(d->ANDROID_URL);
  } else if (b == k.BUTTON_RATE_STAR) {
    PressRateStar(dataButton);
  } else if (b == k.BUTTON_MORE) {
    gui::OpenStudioPage(*d);
  } else if (b == k.BUTTON_PRIVACE) {
    gui::OpenPrivacyPolicy(*d);
  } else if (b == k.BUTTON_REPLAY) {
    // The boss needs the whole scene reloaded: Start gives back the single tap, while NewGame does
    // not touch that flag.
    if (IsBoss()) {
      Replay();
    } else if (ValuesIndication* replay = Value(t.INDICATION_AVAILABLE_REPLAY); replay && replay->GetBool(0)) {
      // Stopping first keeps the ball in play from reporting a loss while it is replaced. The
      // counter is not lowered here, so a replay does not use up a ball.
      GameStop();
      NewGame();
    }
  }
}
