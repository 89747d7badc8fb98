// The result of a round: stars, crystals, unlocks, achievements, the win and lose
// windows, the pay-out and the progress picture.
#include <algorithm>
#include <string>

#include "content/ProgressPicture.h"
#include "core/DataGameDefines.h"
#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/Shop.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "gui/GUI_Window_Dialog.h"
#include "input/InputControl.h"
#include "round/GameManager.h"
#include "table/Level.h"
#include "table/trail/DrawLine.h"

namespace {

// Zero-based slot of the boss in the star and state lists; levels "1" to "20" take slots 0 to 19.
constexpr int kBossIndex = 20;
constexpr int kBossCrystals = 10;

// The level number of "1".."20"; 0 for anything else.
int LevelNumber(const std::string& level) {
  // The length limit keeps n to two digits, so it cannot overflow. "07" gives 7, while "007" and
  // "21" give 0.
  if (level.empty() || level.size() > 2) return 0;
  int n = 0;
  for (char c : level) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 20 ? n : 0;
}

void SetActive(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

ValuesIndication* GameManager::StarsValue() const {
  Model* m = model();
  return m ? shop::LevelStars(*m) : nullptr;
}

ValuesIndication* GameManager::LocksValue() const {
  Model* m = model();
  return m ? shop::LevelStates(*m) : nullptr;
}

// Settles score, stars, unlocks and achievements, and leaves value_star, delta_reward and
// current_level_index for ShowWinWindow and EndWinProcess, so it has to run before both.
void GameManager::CalculateResult() {
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  const TypesIndication& t = d->typesIndication;
  ValuesIndication* counter = Value(t.INDICATION_COUNTER_BALL);
  const int balls = counter ? counter->GetInt(0) : 0;
  const bool boss = IsBoss();

  if (boss) {
    m->AddToScoreGamePoint(d->gamesPoints.GAME_POINT_COMPLETE_LEVEL_BOSS);
    current_level_index = kBossIndex;
  } else {
    m->AddToScoreGamePoint(d->gamesPoints.GAME_POINT_COMPLETE_LEVEL_SIMPLE);
    // A name that is no level number gives index -1, and the checks below then skip the star list
    // and the unlocking.
    current_level_index = LevelNumber(m->current_level()) - 1;
  }

  int stars = 3;
  if (!boss) {
    // Without steam the stars are the ball counter plus one: a counter of 2 gives 3 stars, 0 gives
    // 1. With steam the time left in Timer decides.
    if (!IsSteam()) stars = balls + 1;
    else if (m->Timer > d->TIMER_STEAM_LIMIT_STAR_3) stars = 3;
    else if (m->Timer > d->TIMER_STEAM_LIMIT_STAR_2) stars = 2;
    else stars = 1;
  }
  value_star = stars;
  delta_reward(0);

  ValuesIndication* best = StarsValue();
  // Only an improvement is stored, so a best result never drops. A best of 1 and a win with 3
  // gives a delta of 2; a repeat with 2 stars leaves the delta at 0.
  if (best && current_level_index >= 0 && best->GetInt(current_level_index) < stars) {
    delta_reward(stars - best->GetInt(current_level_index));
    best->SetValue(stars, current_level_index);
  }
  // An improving boss win pays its fixed crystals whether or not the win window is seen.
  if (boss && delta_reward() > 0) delta_reward_crystal = kBossCrystals;

  if (!boss && current_level_index >= 0) {
    if (stars > 2 && delta_reward() > 0) game_links::AchievementAdd("base_3_win3stars", 1);
    game_links::AchievementAdd("daily_5levels", 1);
    if (ValuesIndication* locks = LocksValue()) {
      // Opens the first later slot that is not "close_dev1", the boss slot included, and stops
      // there. After level 5 (index 4) the search starts at 5; if that one is "close_dev1", slot 6
      // opens. A slot already open also ends the search.
      for (int i = current_level_index + 1; i <= kBossIndex; ++i) {
        if (locks->GetString(i) == "close_dev1") continue;
        locks->SetValue(std::string("open"), i);
        break;
      }
    }
  } else if (boss) {
    if (ValuesIndication* once = Value(t.INDICATION_BOSS_ONEC_ATTEMPT); once && !once->GetBool(0)) {
      once->SetValue(true, 0);
      game_links::AchievementSet("secret_5_boss_oneattempt", 1);
    }
    if (delta_reward() > 0) game_links::AchievementAdd("base_4_winboss", 1);
  }
}

void GameManager::StartWinProcess() {
  DataGameDefines* d = data();
  if (!d) return;
  BlockButtons(true);
  CalculateResult();
  BlockButtons(false);
  isWinProcess = true;
  SetScreen(d->typesScreens.SCREEN_WINDOW_WIN);
  // The finished picture reads without the trails over it (and is photographed so).
  if (Level* l = level.Get())
    if (DrawLine* trail = l->drawLine.Get()) trail->FadeOutAll(kTrailFadeOnWin);
  // Whatever seqStart still had pending must not fire during the win; a second call also restarts
  // the delay.
  engine::KillAndReset(seqStart);
  engine::Ref<GameManager> self(this);
  seqStart = engine::NewSequence(world());
  seqStart->SetTarget(this);
  seqStart->AppendInterval(DELAY_BEFORE_WINDOW_WIN);
  seqStart->AppendCallback([self] {
    if (GameManager* g = self.Get()) g->ShowWinWindow();
  });
}

void GameManager::ShowWinWindow() {
  Model* m = model();
  DataGameDefines* d = data();
  RoundGui* gui = Gui();
  if (!m || !d || !gui) return;
  gui->OpenWindow(d->typesWindows.WINDOW_YOU_WIN);
  // The popup slot is filled by OpenWindow, so it is read after that call. Another kind of window,
  // or none, gives null and nothing is filled in.
  auto* dialog = dynamic_cast<GUI_Window_Dialog*>(gui->second_window());
  if (!dialog) return;
  ValuesIndication* score = Value(d->typesIndication.INDICATION_SCORE);
  SetActive(dialog->blockCOIN, true);
  if (dialog->valueCoin) dialog->valueCoin->text = std::to_string(score ? score->GetInt(0) : 0);
  if (delta_reward() <= 0) {
    SetActive(dialog->blockCRYSTAL, false);
  } else {
    SetActive(dialog->blockCRYSTAL, true);
    // The same amount as kBossCrystals; the two have to change together.
    if (IsBoss()) delta_reward_crystal = 10;
    if (dialog->valueCrystal) dialog->valueCrystal->text = std::to_string(delta_reward_crystal);
  }
  // The stars are always shown: those newly earned appear one by one over those held
  // before; a repeat win that earned none shows the ones the table already holds.
  SetActive(dialog->blockSTARS, true);
  if (delta_reward() > 0) {
    dialog->ShowStarsWin(value_star, delta_reward());
  } else {
    ValuesIndication* stars = StarsValue();
    // Held 3 and won with 1 shows 3 stars, none of them as new. Without a star list or a valid
    // index, the stars of this win are shown.
    const int held = stars && current_level_index >= 0 ? stars->GetInt(current_level_index) : value_star;
    dialog->ShowStarsWin(std::max(held, value_star), 0);
  }
}

// Runs the pay-out behind the loading window, then moves on. Without new stars LoadNext comes
// after 0.21 s; with them the picture adds 0.3 and 0.5 s, which makes 1.01 s.
void GameManager::EndWinProcess() {
  DataGameDefines* d = data();
  if (!d) return;
  BlockButtons(true);
  OpenWindowOn(d->typesScreens.SCREEN_LOADING, d->typesWindows.WINDOW_LOADING);
  engine::KillAndReset(seqEnd_);
  engine::Ref<GameManager> self(this);
  seqEnd_ = engine::NewSequence(world());
  seqEnd_->SetTarget(this);
  seqEnd_->AppendInterval(0.01f);
  seqEnd_->AppendCallback([self] {
    if (GameManager* g = self.Get()) g->PayOut();
  });
  seqEnd_->AppendInterval(0.2f);
  // Tested while the sequence is being built, before PayOut runs, so nothing PayOut does can add
  // or remove the picture steps.
  if (delta_reward() > 0) {
    seqEnd_->AppendCallback([self] {
      if (GameManager* g = self.Get())
        if (RoundGui* gui = g->Gui()) gui->Hide();
    });
    seqEnd_->AppendInterval(0.3f);
    seqEnd_->AppendCallback([self] {
      // Style and level are read before the LoadNext step, so the picture is filed under the level
      // just won.
      GameManager* g = self.Get();
      Model* m = g ? g->model() : nullptr;
      if (m) g->captureRoutine_ = g->GetScreenshot(m->current_style(), m->current_level());
    });
    seqEnd_->AppendInterval(0.5f);
  }
  seqEnd_->AppendCallback([self] {
    GameManager* g = self.Get();
    if (!g) return;
    g->ShowInterstitial();
    g->LoadNext();
  });
}

engine::RoutineHandle GameManager::GetScreenshot(const std::string& style, const std::string& levelName) {
  engine::Ref<GameManager> self(this);
  return StartRoutine(ProgressPicture::GetScreenshot(world(), style, levelName, [self] {
    if (GameManager* g = self.Get())
      if (RoundGui* gui = g->Gui()) gui->Hide();
  }));
}

// Unlike a win, a loss opens its window at once and calculates no result.
void GameManager::StartLoseProcess() {
  DataGameDefines* d = data();
  if (!d) return;
  MarkBossAttempt();
  OpenWindowOn(d->typesScreens.SCREEN_WINDOW_LOSE, d->typesWindows.WINDOW_YOU_LOSE);
}

void GameManager::ActionEventActionDeadPit() {
  if (isNoActionFlipper) game_links::AchievementSet("secret_1_betweenflipper", 1);
}
