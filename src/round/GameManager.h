#pragma once
// The controller of the game scene. It brings up the table, the in-game GUI and the
// input controller, and runs the round: a ball is placed, launched with the joystick,
// played with the flippers and lost or the picture completed; lost balls are replaced
// while the ball counter lasts; the round ends in a win or a loss. It computes the
// result (stars, crystals, unlocks, achievements, the progress picture), handles the
// player's touches and GUI buttons, and loads the next scene behind the loading
// overlay. One exists per load of the game scene; what must outlive it is in the model.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Material.h"
#include "core/TypeAssets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/tween/Sequence.h"
#include "input/SideScreen.h"
#include "input/TouchState.h"
#include "round/RoundGui.h"

class ButtonCustomNew;
class DataGameDefines;
class GUI_Loader;
class InputControl;
class Level;
class Model;
class ValuesIndication;
struct ScriptableLevelAction;
namespace engine {
class Camera;
}

class GameManager : public engine::Component {
 public:
  // ---- set by the scene ----
  std::shared_ptr<Material> materialClippedSprite;
  std::shared_ptr<Material> materialStencilSprite;
  engine::Ref<InputControl> inputControl;
  engine::Ref<Level> level;  // a table placed in the scene; else loaded at start
  std::unique_ptr<RoundGui> managerGUI;
  engine::Ref<engine::Camera> gui_camera;

  // ---- round state ----
  bool isNoActionFlipper = true;
  bool isWinOver = false;
  int value_star = 0;
  int current_level_index = -1;
  float DELAY_BEFORE_WINDOW_WIN = 2;
  // Seconds over which the paint trails fade when the picture is complete.
  static constexpr float kTrailFadeOnWin = 0.8f;
  engine::SequencePtr seqStart;
  bool isWinProcess = false;
  bool isGoHome = false;
  engine::Ref<GUI_Loader> loader;
  int height_pixels = 512;
  std::string CURSOR_SHOP_ITEM_BALL_STR;
  int CURSOR_SHOP_ITEM_BALL_INT = 0;
  int delta_reward_crystal = 0;

  // Stars gained over the level's best; setting it sets the crystals to pay too.
  int delta_reward() const { return delta_reward_; }
  void delta_reward(int value) {
    delta_reward_ = value;
    delta_reward_crystal = value;
  }

  // ---- lifecycle ----
  void Start() override;
  void OnDestroy() override;
  void InitLevel();
  void NewGame();
  void StartBall(engine::Vec2 direction, float koef);
  void GameStop();
  void ActionOnEventGameOver(bool isComplete);
  void Model_eventTimeout() { ActionOnEventGameOver(false); }
  void InputControl_eventJoystickStartAnimation();
  void LoadScene(const std::string& scene_name, std::function<void()> action = {});
  void ToLevels();
  void Replay();
  void LoadNext();

  // ---- result ----
  void CalculateResult();
  void StartWinProcess();
  void EndWinProcess();
  void StartLoseProcess();
  void ActionEventActionDeadPit();
  void ActionOnEventBallSaved();
  // The capture of the progress picture for a style and level.
  engine::RoutineHandle GetScreenshot(const std::string& style, const std::string& level);

  // ---- commands ----
  void ActionOnEventTouch(SideScreen sideScreen, TouchState touchState);
  void ActionTouch(SideScreen sideScreen, TouchState touchState);
  void ActionOnEventJoystick(engine::Vec2 direction, float koef) { StartBall(direction, koef); }
  void ActionOnEventClickButton(ButtonCustomNew* dataButton);
  void ActionBoost(ScriptableLevelAction* scriptableLevelAction);
  void TO_SHOP();

  // Whether the round's reward has been paid out (once per left scene).
  bool isPaidOut() const { return paidOut_; }

 private:
  Model* model() const;
  DataGameDefines* data() const;
  ValuesIndication* Value(TypeIndicationValue* type) const;
  bool IsBoss() const;
  bool IsSteam() const;
  RoundGui* Gui() const;
  void SetScreen(TypeScreen* screen);
  void OpenWindowOn(TypeScreen* screen, TypeWindow* window);
  void SetInputState(int state);
  void BlockButtons(bool block);
  void HideBallOfLevel();
  void ShowBallOfLevel();
  void PayOut();
  void MarkBossAttempt();
  void ShowWinWindow();
  void ShowInterstitial();
  engine::Routine LoadSceneRoutine(std::string scene_name);
  void PressBoost(bool left);
  void PressShopBall(ButtonCustomNew* button);
  void PressUnlock();
  void PressRateStar(ButtonCustomNew* button);
  void MarkRated();
  // Closes the rating prompt back to the screen it came from (the ready-to-launch screen
  // when it opened as the round started).
  void CloseRateDialog(TypeScreen* previous);
  bool OnGameOrMenuBefore(TypeScreen* previous) const;
  ValuesIndication* StarsValue() const;
  // Whether the level the model now holds is offered in this style (not "close_dev1").
  bool NextLevelOffered() const;
  ValuesIndication* LocksValue() const;

  int delta_reward_ = 0;
  bool paidOut_ = false;
  bool started_ = false;
  engine::SubscriptionId timeoutSub_ = 0;
  engine::SequencePtr seqLoad_;
  engine::SequencePtr seqEnd_;
  engine::SequencePtr seqRate_;
  engine::RoutineHandle loadRoutine_;
  engine::RoutineHandle captureRoutine_;
};
