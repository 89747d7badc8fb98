/*
 * Runs the game scene from its start to the next scene load. Start settles level, style and ball
 * counter in the model, sets up the table, subscribes to input, table and time-out events, and
 * calls NewGame; StartBall then launches the waiting ball. A game-over report leads back to
 * NewGame while balls remain, or on to the win or lose process. The model's isPlayRound is the
 * gate between them: StartBall raises it and GameStop lowers it, so a launched ball ends once.
 * Leaving goes through LoadScene, and OnDestroy takes back the subscriptions, because the model
 * outlives this component.
 */
#include "round/GameManager.h"

#include <cstdlib>

#include "content/ObjectLoader.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/ScriptableLevelAction.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"
#include "engine/physics/Physics2D.h"
#include "gui/GUI_Loader.h"
#include "input/InputControl.h"
#include "services/AdMob.h"
#include "sound/SoundManager.h"
#include "table/Level.h"
#include "table/ball/BallController.h"

// ---- helpers ----

Model* GameManager::model() const {
  Core* core = Core::Q();
  return core ? core->Model : nullptr;
}

DataGameDefines* GameManager::data() const {
  Core* core = Core::Q();
  return core ? core->Data : nullptr;
}

// A null type is accepted and gives null, so callers can pass a defines entry straight in and test
// only the result.
ValuesIndication* GameManager::Value(TypeIndicationValue* type) const {
  Model* m = model();
  return m && type ? m->GetValuesIndication(type) : nullptr;
}

bool GameManager::IsBoss() const {
  Model* m = model();
  return m && m->current_level() == "boss";
}

bool GameManager::IsSteam() const {
  Model* m = model();
  return m && m->current_style() == "steam";
}

// A GUI that exists but is no longer alive counts as none, so one null test is enough for callers.
RoundGui* GameManager::Gui() const { return managerGUI && managerGUI->IsAlive() ? managerGUI.get() : nullptr; }

void GameManager::SetScreen(TypeScreen* screen) {
  if (Model* m = model()) m->typeScreenCurrent(screen);
}

// The model's screen changes even when there is no GUI to open the window, so code that branches
// on the screen still sees the new one.
void GameManager::OpenWindowOn(TypeScreen* screen, TypeWindow* window) {
  SetScreen(screen);
  if (RoundGui* gui = Gui()) gui->OpenWindow(window);
}

// The state travels as a plain int: callers cast a TypeStateInput to it and it is cast back here
// unchecked, so pass only values of that enum.
void GameManager::SetInputState(int state) {
  if (InputControl* input = inputControl.Get()) input->state(static_cast<TypeStateInput>(state));
}

void GameManager::BlockButtons(bool block) {
  if (InputControl* input = inputControl.Get()) input->isBlockButtons = block;
}

void GameManager::HideBallOfLevel() {
  if (Level* l = level.Get())
    if (BallController* ball = l->ballController.Get()) ball->HideBall();
}

void GameManager::ShowBallOfLevel() {
  if (Level* l = level.Get())
    if (BallController* ball = l->ballController.Get()) ball->ShowBall();
}

void GameManager::ShowInterstitial() {
  if (AdMob* ads = AdMob::Instance) ads->ShowInterstitialBanner();
}

// ---- scene start ----

void GameManager::Start() {
  Model* m = model();
  DataGameDefines* d = data();
  // Leaves before anything is subscribed or loaded; the steps below use both pointers without
  // testing them again.
  if (!m || !d) {
    engine::LogError("game scene: the game model could not start");
    return;
  }
  started_ = true;
  const TypesScreens& screens = d->typesScreens;
  m->inputControl = engine::Ref<engine::Component>(inputControl.Get());
  SetScreen(screens.SCREEN_GAMEMENU);

  if (ObjectLoader* objects = ObjectLoader::Q()) {
    // Handed over before InitLevel may ask the loader for a table. A material not set in the scene
    // leaves the loader's own in place.
    if (materialClippedSprite) objects->materialClippedSprite = materialClippedSprite;
    if (materialStencilSprite) objects->materialStencilSprite = materialStencilSprite;
  }

  // The level's start-up style and level decide the ball counter, so the table comes
  // first when it is placed in the scene.
  if (Level* placed = level.Get()) {
    if (!placed->level_name.empty()) m->current_level(placed->level_name);
    if (!placed->style_name.empty()) m->current_style(placed->style_name);
  } else if (m->current_level().empty() || m->current_style().empty()) {
    // Both are replaced even when only one is missing, so a leftover level is not paired with a
    // default style.
    m->current_level("1");
    m->current_style("wood");
  }

  // The counter holds the balls left after the one about to be played, hence the final minus one.
  // Boss and steam get 1 - 1 = 0, so their first loss ends the round; if another style recovers 3,
  // it starts at 2.
  if (ValuesIndication* counter = Value(d->typesIndication.INDICATION_COUNTER_BALL)) {
    if (IsBoss() || IsSteam()) counter->SetValue(1, 0);
    else counter->RecoveryValue(0, 0);
    counter->ChangeValue(-1, 0);
  }
  // The model outlives the scene, so both flags are written at each start; otherwise a boss tap
  // spent in an earlier round would still count as spent here.
  m->isOneTouchMode = IsBoss();
  m->isOneTouchModeUseAction = false;
  // The boss wait starts full: it is otherwise reloaded only when the ball leaves the
  // flipper zone, and a ball lying on a flipper at the single touch would lose at once.
  m->TimerWaitBossGameOver = d->TIME_WAIT_BOSS_GAMEOVER;

  // If no table is found, this begins loading the menu and Start still runs on, so the later steps
  // have to cope with a null level.
  InitLevel();
  if (RoundGui* gui = Gui()) gui->Init();

  if (InputControl* input = inputControl.Get()) {
    input->eventJoystick.Subscribe(this, &GameManager::ActionOnEventJoystick);
    input->eventJoystickStartAnimation.Subscribe(this, &GameManager::InputControl_eventJoystickStartAnimation);
    input->eventTouch.Subscribe(this, &GameManager::ActionOnEventTouch);
    input->eventClickButton.Subscribe(this, &GameManager::ActionOnEventClickButton);
  }
  timeoutSub_ = m->eventTimeout.Subscribe(this, &GameManager::Model_eventTimeout);

  // The rating prompt after enough wins.
  if (ValuesIndication* rate = Value(d->typesIndication.INDICATION_RATE)) {
    const std::string answer = rate->GetString(0);
    const int wins = rate->GetInt(0);
    if (!rate->GetBool(0) && ((answer.empty() && wins > 7) || (answer == "wait" && wins > 10))) {
      rate->SetValue(0, 0);
      OpenWindowOn(screens.SCREEN_WINDOW_RATE, d->typesWindows.WINDOW_RATE);
    }
  }

  NewGame();
}

// Takes the table placed in the scene or asks the loader for one. Level and style are completed in
// the model before that, since GetLevel is passed neither of them. The table is initialised first
// and listened to afterwards.
void GameManager::InitLevel() {
  Model* m = model();
  if (!level.Get()) {
    if (m && (m->current_level().empty() || m->current_style().empty())) {
      m->current_level("1");
      m->current_style("wood");
    }
    if (ObjectLoader* objects = ObjectLoader::Q()) level = objects->GetLevel();
  } else if (m) {
    if (!level->level_name.empty()) m->current_level(level->level_name);
    if (!level->style_name.empty()) m->current_style(level->style_name);
  }
  Level* l = level.Get();
  if (!l) {
    engine::LogError("game scene: no table for " + (m ? m->current_style() + " level " + m->current_level() : "") +
                     "; back to the menu");
    ToLevels();  // nothing to play here
    return;
  }
  l->Init();
  l->eventGameOver.Subscribe(this, &GameManager::ActionOnEventGameOver);
  l->eventActionDeadPit.Subscribe(this, &GameManager::ActionEventActionDeadPit);
  l->eventBallSaved.Subscribe(this, &GameManager::ActionOnEventBallSaved);
}

// Takes this component out of the events of the model, the input controller and the table. Each is
// tested first, as it may already be gone when the scene is torn down.
void GameManager::OnDestroy() {
  if (Model* m = model()) {
    m->eventTimeout.Unsubscribe(timeoutSub_);
    m->eventTimeout.UnsubscribeOwner(this);
    // Cleared only while it still points to this scene's controller, so a reference that another
    // scene has stored meanwhile survives.
    if (m->inputControl.Get() == inputControl.Get()) m->inputControl.Reset();
    m->isPlayRound = false;
  }
  if (InputControl* input = inputControl.Get()) {
    input->eventJoystick.UnsubscribeOwner(this);
    input->eventJoystickStartAnimation.UnsubscribeOwner(this);
    input->eventTouch.UnsubscribeOwner(this);
    input->eventClickButton.UnsubscribeOwner(this);
  }
  if (Level* l = level.Get()) {
    l->eventGameOver.UnsubscribeOwner(this);
    l->eventActionDeadPit.UnsubscribeOwner(this);
    l->eventBallSaved.UnsubscribeOwner(this);
  }
  for (engine::SequencePtr* s : {&seqStart, &seqLoad_, &seqEnd_, &seqRate_}) engine::KillAndReset(*s);
}

// ---- a ball ----

void GameManager::NewGame() {
  // Brings the round to its ready-to-launch state, at the start, after a lost ball and on replay.
  // The ball counter is left alone here; ActionOnEventGameOver lowers it beforehand.
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  const TypesIndication& t = d->typesIndication;
  isNoActionFlipper = true;
  for (TypeIndicationValue* type : {t.INDICATION_AVAILABLE_REPLAY, t.INDICATION_BOOST_LEFT, t.INDICATION_BOOST_RIGHT})
    if (ValuesIndication* v = Value(type)) v->RecoveryValue();
  m->ResetTimer();
  SetInputState(static_cast<int>(TypeStateInput::StartBall));
  // The next ball waits ready to launch, on the pre-launch screen as at the start (a
  // prompt opened at the start, such as the rating window, keeps its screen).
  if (m->typeScreenCurrent() == d->typesScreens.SCREEN_GAMEPLAY) SetScreen(d->typesScreens.SCREEN_GAMEMENU);

  if (Level* l = level.Get()) l->PrepareNextBall();
  isWinOver = false;

  if (RoundGui* gui = Gui()) {
    if (!IsBoss()) {
      if (IsSteam()) {
        gui->SetIndicationSteamTimes(true);
      } else {
        ValuesIndication* counter = Value(t.INDICATION_COUNTER_BALL);
        // The waiting ball has already been taken off the counter, so it is added back for
        // display: a counter of 2 shows 3, and 0 shows 1.
        gui->SetIndicationCountBall(true, (counter ? counter->GetInt(0) : 0) + 1);
      }
    }
    ValuesIndication* tutor = Value(t.INDICATION_TUTOR);
    // The hand appears with each new ball until the tutor flag is set by
    // InputControl_eventJoystickStartAnimation. Without a table it shows a pull straight down.
    if (tutor && !tutor->GetBool(0)) {
      Level* l = level.Get();
      gui->SetTutorHand(true, l ? l->tutorPull : engine::Vec2(0, -1.5f));
    }
  }
  // Gravity belongs to the physics world, not to the ball, so it is put back to normal whatever
  // the last ball left behind.
  world().Service<engine::Physics2D>().SetGravity(d->VALUE_GRAVITY_NORM);
}

// The table saved a drained ball: it waits at its start point for the next launch, as
// a new ball does, with the round's score, trail and time going on.
void GameManager::ActionOnEventBallSaved() {
  SetInputState(static_cast<int>(TypeStateInput::None));  // the flippers let go, the pull comes back
  SetInputState(static_cast<int>(TypeStateInput::StartBall));
  if (Level* l = level.Get()) {
    l->IsShowBallPoint(true);
    l->IsShowTimer(false);
  }
}

// Launches the waiting ball when the joystick reports a pull, and moves input, screen and GUI from
// waiting to playing.
void GameManager::StartBall(engine::Vec2 direction, float koef) {
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  m->AddToScoreGamePoint(d->gamesPoints.GAME_POINT_START_BALL);
  if (ScriptableLevelAction* launch = d->typesLevelAction.LEVEL_ACTION_START_BALL) {
    // The record is shared through the defines, so direction and strength must be written into it
    // before LevelAction passes it to the table.
    launch->SetVector2List({direction});
    launch->SetFloatList({koef});
    launch->isAction = true;
    if (Level* l = level.Get()) l->LevelAction(launch);
  }
  SetInputState(static_cast<int>(TypeStateInput::PlayGame));
  // Game-over reports count from here on. For a new ball, one raised during the launch action
  // above is still ignored.
  m->isPlayRound = true;
  SetScreen(d->typesScreens.SCREEN_GAMEPLAY);

  if (RoundGui* gui = Gui()) {
    if (IsBoss()) gui->OneTap(true);
    else if (IsSteam()) gui->SetIndicationSteamTimes(false);
    else gui->SetIndicationCountBall(false, 3);
  }
  if (Level* l = level.Get()) {
    l->IsShowBallPoint(false);
    l->IsShowTimer(true);
  }
}

// Each started pull lowers the tutor's number by one and hides the hand. With 2 stored, the first
// pull leaves 1 and the hand returns with the next new ball; the second leaves 0, which sets the
// flag and ends the tutorial.
void GameManager::InputControl_eventJoystickStartAnimation() {
  DataGameDefines* d = data();
  ValuesIndication* tutor = d ? Value(d->typesIndication.INDICATION_TUTOR) : nullptr;
  if (!tutor || tutor->GetBool(0)) return;
  tutor->ChangeValue(-1, 0);
  if (tutor->GetInt(0) <= 0) tutor->SetValue(true, 0);
  if (RoundGui* gui = Gui()) gui->SetTutorHand(false);
}

// Lowers isPlayRound before touching ball, gravity and input, so a game-over report raised by
// those steps is ignored. Score, counter and screen stay as they are for the caller to handle.
void GameManager::GameStop() {
  Model* m = model();
  if (m) m->isPlayRound = false;
  if (Level* l = level.Get())
    if (BallController* ball = l->ballController.Get()) ball->IsEnableGravitation(false);
  if (DataGameDefines* d = data()) world().Service<engine::Physics2D>().SetGravity(d->VALUE_GRAVITY_NORM);
  SetInputState(static_cast<int>(TypeStateInput::None));
}

void GameManager::ActionOnEventGameOver(bool isComplete) {
  Model* m = model();
  DataGameDefines* d = data();
  if (!m || !d) return;
  // One end per ball in play: a second report for the same ball (two triggers in one
  // step, a time-out after the loss) and reports while a scene is being left change
  // nothing.
  if (!m->isPlayRound) return;
  isWinOver = isComplete;
  GameStop();
  if (!isComplete) {
    HideBallOfLevel();
    ValuesIndication* counter = Value(d->typesIndication.INDICATION_COUNTER_BALL);
    // The counter is tested before it is lowered: 2 allows two replacement balls, three in all,
    // and 0 means the round is lost. Steam goes to the loss at once, whatever its counter says.
    if (!IsSteam() && counter && counter->GetInt(0) > 0) {
      counter->ChangeValue(-1, 0);
      NewGame();
    } else {
      SoundManager::Play(&SoundManager::lose);
      StartLoseProcess();
    }
    return;
  }
  SoundManager::Play(&SoundManager::win);
  StartWinProcess();
  if (Level* l = level.Get())
    if (BallController* ball = l->ballController.Get()) ball->PlayEffectWin();
  // This is the win count that Start compares for the rating prompt; it stops growing once the
  // game is marked as rated.
  if (ValuesIndication* rate = Value(d->typesIndication.INDICATION_RATE))
    if (!rate->GetBool(0)) rate->ChangeValue(1, 0);
}

// ---- scene changes ----

void GameManager::LoadScene(const std::string& scene_name, std::function<void()> action) {
  // Blocks the buttons and opens the loading window at once, then lets a short sequence show the
  // overlay and start the loading routine. A second call made before the routine starts replaces
  // the first.
  DataGameDefines* d = data();
  BlockButtons(true);
  if (d) OpenWindowOn(d->typesScreens.SCREEN_LOADING, d->typesWindows.WINDOW_LOADING);
  engine::KillAndReset(seqLoad_);
  engine::Ref<GameManager> self(this);
  seqLoad_ = engine::NewSequence(world());
  seqLoad_->SetTarget(this);
  // The action is captured by copy and the component through a checked reference, since the
  // callback may run after this call has returned and the component is gone.
  seqLoad_->AppendCallback([self, action] {
    GameManager* g = self.Get();
    if (!g) return;
    if (action) action();
    if (GUI_Loader* l = g->loader.Get()) l->IsShow(true);
    g->HideBallOfLevel();
  });
  seqLoad_->AppendInterval(0.01f);
  seqLoad_->AppendCallback([self, scene_name] {
    if (GameManager* g = self.Get()) g->loadRoutine_ = g->StartRoutine(g->LoadSceneRoutine(scene_name));
  });
}

// The name is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle after the first co_await.
engine::Routine GameManager::LoadSceneRoutine(std::string scene_name) {
  if (GUI_Loader* l = loader.Get()) l->SetStartValue();
  co_await engine::NextFrame();
  auto& scenes = world().Service<engine::SceneManager>();
  std::shared_ptr<engine::SceneLoad> op = scenes.LoadSceneAsync(scene_name);
  while (op && !op->isDone() && !op->failed()) {
    if (GUI_Loader* l = loader.Get()) l->SetValue(op->progress());
    co_await engine::NextFrame();
  }
  if (op && op->failed()) {
    // Nothing to go to: give the player the buttons back rather than a stuck overlay.
    engine::LogError("game scene: could not load scene \"" + scene_name + "\"");
    BlockButtons(false);
  }
}

void GameManager::ToLevels() {
  DataGameDefines* d = data();
  LoadScene(d ? d->STR_NAME_MENU_SCENE : std::string("Menu"));
}

void GameManager::Replay() {
  Model* m = model();
  DataGameDefines* d = data();
  BlockButtons(true);
  // The win window's home button sets isGoHome before calling this, so that round is paid out;
  // otherwise the score is dropped.
  if (isGoHome) PayOut();
  else if (m) m->ResetScore();
  // Must come while the model still holds the boss level, because it checks IsBoss.
  MarkBossAttempt();
  if (RoundGui* gui = Gui()) gui->Hide();
  if (d) OpenWindowOn(d->typesScreens.SCREEN_LOADING, d->typesWindows.WINDOW_LOADING);
  LoadScene(d ? d->STR_NAME_GAME_SCENE : std::string("GAME_SCENE"));
}

void GameManager::LoadNext() {
  Model* m = model();
  DataGameDefines* d = data();
  if (isWinProcess) {
    engine::KillAndReset(seqStart);
    isWinProcess = false;
  }
  // A copy, because NextLevel changes the model's level and the fallback below has to put the old
  // one back.
  const std::string played = m ? m->current_level() : std::string();
  bool toMenu = m ? m->NextLevel() : true;
  if (!toMenu && !NextLevelOffered()) {
    // The next table is not in the game yet: back to the level menu, which keeps
    // offering the level just played.
    m->current_level(played);
    toMenu = true;
  }
  // Going home only changes the scene loaded: the model has already moved on to the next level if
  // that one is offered.
  if (isGoHome || toMenu) LoadScene(d ? d->STR_NAME_MENU_SCENE : std::string("Menu"));
  else LoadScene(d ? d->STR_NAME_GAME_SCENE : std::string("GAME_SCENE"));
}

// Looks up the model's level in the list of locks, where "1" to "20" use entries 0 to 19 and
// "boss" uses 20, so "7" reads entry 6. Without a model or a list the level counts as offered.
bool GameManager::NextLevelOffered() const {
  Model* m = model();
  ValuesIndication* locks = LocksValue();
  if (!m || !locks) return true;
  const std::string& current = m->current_level();
  int index = 20;  // the boss
  if (current != "boss") {
    char* end = nullptr;
    const long n = std::strtol(current.c_str(), &end, 10);
    // Catches names without a leading number, with trailing characters such as "7a", or outside 1
    // to 20; they have no entry and count as offered.
    if (end == current.c_str() || *end != '\0' || n < 1 || n > 20) return true;
    index = static_cast<int>(n) - 1;
  }
  return locks->GetString(index) != "close_dev1";
}

void GameManager::PayOut() {
  if (paidOut_) return;
  // Raised before paying, so a repeated call leaves coins and crystals alone.
  paidOut_ = true;
  if (Model* m = model()) {
    m->ScoreToCoin();
    m->Crystal(delta_reward_crystal);
  }
}

void GameManager::MarkBossAttempt() {
  DataGameDefines* d = data();
  if (!d || !IsBoss()) return;
  if (ValuesIndication* once = Value(d->typesIndication.INDICATION_BOSS_ONEC_ATTEMPT))
    if (!once->GetBool(0)) once->SetValue(true, 0);
}
