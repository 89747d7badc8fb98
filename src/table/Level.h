#pragma once
// One pinball table: the authored node with the level's picture, obstacles and
// decorations, plus the parts it builds for itself at Init (background, ball start point,
// paint trail, slopes, flippers, ball, bricks, steam timer). It wires its objects'
// events, turns the round controller's level actions into flipper motion, launches and
// boosts, runs slow motion with its aiming line, tells when the replay button may be
// used, and reports the end of the round: won when the last cell is painted, lost in the
// dead pit, on a laser, or when a boss round's ball rests too long at the flippers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/BallSave.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine
struct ScriptableLevelAction;
class BallController;
class BallPoint;
class Brick;
class Bridge;
class BumperCircle;
class ButtonCircle;
class Clock;
class ColorCell;
class ColorCellGroup;
class DrawLine;
class EngineColors;
class Flipper;
class FlipperZone;
class Lazer;
class SloppersZone;
class SteamTimer;

class Level : public engine::Component {
 public:
  // A ball lying in the flipper zone counts as resting after the single touch of a boss
  // round; the replay button waits this long after the last flipper action.
  static constexpr float kReplayWaitSeconds = 5.0f;
  // The five-seconds table button takes exactly this off the round timer.
  static constexpr float kButtonTimeSeconds = 5.0f;
  // Which physics layers meet on a table; loaded into the world's physics at Init.
  static constexpr const char* kLayerMatrixPath = "physics/layers";

  // ---- authored ----
  engine::Ref<engine::SpriteRenderer> spriteFrontGround;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteFrontGroundAddItems;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteBackGroundAddItems;
  std::vector<engine::Ref<ColorCell>> colorCellList;
  std::vector<engine::Ref<engine::Node>> nodesCirclesList;
  std::vector<engine::Ref<BumperCircle>> circlesList;
  std::vector<engine::Ref<ButtonCircle>> buttonCirclesList;
  std::vector<engine::Ref<engine::Node>> nodesBricksList;
  std::vector<engine::Ref<Brick>> bricksList;
  std::vector<engine::Ref<Bridge>> bridgesList;
  std::vector<engine::Ref<Lazer>> lazersList;
  std::vector<engine::Ref<EngineColors>> enginesList;
  std::vector<engine::Ref<Flipper>> flippersLevel;
  // The table's shape: where its two main flippers are hinged and where its two slopes
  // stand ([left, right] each, table units); the style's places when not given.
  std::vector<engine::Vec2> flipperHinges;
  std::vector<engine::Vec2> slopePositions;
  // Seconds after each launch during which a drained ball is saved (0: no ball save),
  // and the lamp that shows the save is armed.
  float ballSaveSeconds = 0;
  engine::Ref<engine::SpriteRenderer> ballSaveLamp;
  // The pull the tutorial hand shows on this table: from the start point, table units.
  engine::Vec2 tutorPull{0, -1.5f};

  // ---- runtime ----
  ScriptableLevelAction* boostSlowMotion = nullptr;
  ScriptableLevelAction* boostFlippers = nullptr;
  ScriptableLevelAction* boostSuperBall = nullptr;
  engine::Ref<BallController> ballController;
  engine::Ref<ColorCellGroup> colorCellGroup;
  engine::Ref<BallPoint> ballPoint;
  engine::Ref<SloppersZone> sloppersZone;
  engine::Ref<FlipperZone> flipperZone;
  std::vector<ScriptableLevelAction*> listScriptableLevelAction;
  std::string style_name;
  std::string level_name;
  engine::Ref<engine::SpriteRenderer> level_glow_1;
  engine::Ref<engine::SpriteRenderer> level_glow_2;
  engine::Event<bool> eventGameOver;
  engine::Event<> eventUpperOrderPaint;
  engine::Event<BallController*> eventUpdateDrawLine;
  engine::Vec3 vecDirectTargetLine{0, 0, 0};
  bool isSlowMotionProcess = false;
  engine::Vec3 direction{0, 0, 0};
  bool isAreaLimit = false;
  engine::Ref<SteamTimer> steamTimer;
  engine::Ref<DrawLine> drawLine;
  engine::SequencePtr seqIsAvailableReplayButton;
  bool _isAvailableReplayButton_flipper = false;
  bool _isAvailableReplayButton_zone = true;
  bool isBallInAreaWaitBoss = false;
  engine::Ref<::Clock> clock;
  engine::Event<> eventActionDeadPit;
  // A drained ball was saved: it waits at its start point to be launched again.
  engine::Event<> eventBallSaved;
  BallSave ballSave;

  // ---- properties ----
  bool isAvailableReplayButton_flipper() const { return _isAvailableReplayButton_flipper; }
  bool isAvailableReplayButton_zone() const { return _isAvailableReplayButton_zone; }
  void isAvailableReplayButton_zone(bool value);
  bool isAvailableReplayButton() const { return _isAvailableReplayButton_zone && _isAvailableReplayButton_flipper; }
  bool IsSlowMotionProcess() const { return isSlowMotionProcess; }
  void IsSlowMotionProcess(bool value);
  void IsShowTimer(bool value);
  void IsShowBallPoint(bool value);

  // ---- operations ----
  // Builds and wires the table; a second call does nothing.
  void Init();
  void LevelAction(ScriptableLevelAction* action);
  void NewBall();
  void ResetDrawLine();
  void ResetBoost();
  void ClearAvailableReplayButton();
  // The table readied for the next ball: start point shown, timer hidden, a fresh ball,
  // trail, boost and replay wait.
  void PrepareNextBall();
  void OffLazers();
  void LoadScriptableLevelAction();
  engine::Vec3 GetDirectTargetLine();
  void StartActivationSeqAvailableButtonReplay();
  bool isInit() const { return inited_; }

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartPhysics();
  void PlaceShape();
  ColorCellGroup* CreateColorGroup(engine::Node* background);
  BallController* CreateBall(DrawLine* line);
  void IsSetOnceStartBall(engine::Vec2 dir, float koef);
  void IsSetOnSlowMotionBoost(bool isAction);
  void IsSetOnceSlowMotionBoostUse();
  void EventGameOver(bool isComplete);
  void UpdateAvailableReplayButton();
  void GlowsLevelAnimation();
  void ActionLevelLazerOff();

  // Handlers of the table objects' events.
  void DetectionZone_eventDetection(bool obj);
  void DetectionZoneButtonReplay_eventDetection(bool obj);
  void Item_eventBallInAreaBridge(bool isArea);
  void ActionOnEventImbaBallDestruct();
  void ActionOnEventCompleteDestructBrick();
  void ActionOnEventStepDestruct(int step);
  void ActionOnEventPressLevelButton(ButtonCircle* button);
  void LazerDetection();
  void BallController_eventBallAction();
  void ActionOnEventBallInAreaBoostSlowMotion(bool isArea);
  void ActionOnEventBallInAreaColorCell(ColorCell* cell);
  void ActionOnEventBallInAreaDeadPit();
  void ActionOnEventCompleteBurstsColorCells();

  bool inited_ = false;
  bool bossWaitReported_ = false;
  engine::SequencePtr seqGlow_;
};
