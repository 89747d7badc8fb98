/*
 * Assembles a table and connects its parts: Init creates or finds the background, ball, trail,
 * flippers and other objects and subscribes the level's handlers to their events. Commands for
 * flippers, launch and boosts enter through LevelAction, while the handlers turn what the ball
 * meets into score, sound or the end of the round, which EventGameOver announces. Update advances
 * the ball save, the trail, the aiming line and the boss wait. Init has to run before the rest, as
 * it fills the references they use; PrepareNextBall then resets the table between balls.
 */
#include "table/Level.h"

#include <algorithm>
#include <cmath>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/ScriptableLevelAction.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/SoundManager.h"
#include "table/BackGround.h"
#include "table/LevelLoading.h"
#include "table/ball/BallController.h"
#include "table/ball/BallPoint.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"
#include "table/cells/EngineColors.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/objects/Brick.h"
#include "table/objects/Bridge.h"
#include "table/objects/BumperCircle.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/Clock.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/Lazer.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloppersZone.h"
#include "table/objects/SteamTimer.h"
#include "table/trail/DrawLine.h"

namespace {

// Taking a member pointer lets callers name an award without touching the game data, which may be
// absent; then nothing is scored.
void AddScore(int GamesPoints::*point) {
  Model* model = GameModel();
  DataGameDefines* data = GameData();
  if (model && data) model->AddToScoreGamePoint(data->gamesPoints.*point);
}

int Order(int OrdersLayers::*order) {
  DataGameDefines* data = GameData();
  return data ? data->ordersLayers.*order : 0;
}

void SetOrder(engine::SpriteRenderer* s, int OrdersLayers::*order) {
  if (s) s->sortingOrder = Order(order);
}

// The level keeps its parts as Refs and tests Get() for null at each use, so a part that is
// missing does not stop the others from working.
template <typename T>
std::vector<engine::Ref<T>> ToRefs(const std::vector<T*>& list) {
  std::vector<engine::Ref<T>> out;
  out.reserve(list.size());
  for (T* t : list) out.emplace_back(t);
  return out;
}

// A missing model or indication counts as a boost that is not in use.
bool LeftBoostInUse() {
  Model* model = GameModel();
  if (!model) return false;
  ValuesIndication* v = model->valueLeftBoost();
  return v && v->GetString(0) == "use";
}

// A zero-length vector comes back as zero instead of being divided by its length.
engine::Vec3 Normalized(const engine::Vec3& v) {
  const float len = glm::length(v);
  return len > 0 ? v / len : engine::Vec3(0, 0, 0);
}

}  // namespace

// ---- fields ----

void Level::ReadFields(engine::FieldReader& f) {
  // Single references are read only when the key is present, so an absent key leaves the field as
  // it was.
  if (f.Has("spriteFrontGround")) spriteFrontGround = f.ComponentRef<engine::SpriteRenderer>("spriteFrontGround");
  spriteFrontGroundAddItems = ToRefs(f.ComponentRefList<engine::SpriteRenderer>("spriteFrontGroundAddItems"));
  spriteBackGroundAddItems = ToRefs(f.ComponentRefList<engine::SpriteRenderer>("spriteBackGroundAddItems"));
  colorCellList = ToRefs(f.ComponentRefList<ColorCell>("colorCellList"));
  for (engine::Node* n : f.NodeRefList("nodesCirclesList")) nodesCirclesList.emplace_back(n);
  buttonCirclesList = ToRefs(f.ComponentRefList<ButtonCircle>("buttonCirclesList"));
  for (engine::Node* n : f.NodeRefList("nodesBricksList")) nodesBricksList.emplace_back(n);
  bridgesList = ToRefs(f.ComponentRefList<Bridge>("bridgesList"));
  lazersList = ToRefs(f.ComponentRefList<Lazer>("lazersList"));
  enginesList = ToRefs(f.ComponentRefList<EngineColors>("enginesList"));
  flippersLevel = ToRefs(f.ComponentRefList<Flipper>("flippersLevel"));
  // The current value is passed as the default, so a table without this key keeps it.
  style_name = f.String("style_name", style_name);
  level_name = f.String("level_name", level_name);
  if (f.Has("level_glow_1")) level_glow_1 = f.ComponentRef<engine::SpriteRenderer>("level_glow_1");
  if (f.Has("level_glow_2")) level_glow_2 = f.ComponentRef<engine::SpriteRenderer>("level_glow_2");
  if (f.Has("clock")) clock = f.ComponentRef<::Clock>("clock");
  flipperHinges = f.Vec2List("flipperHinges");
  slopePositions = f.Vec2List("slopePositions");
  // Negative times become 0, which BallSave treats as no save at all.
  ballSaveSeconds = std::max(0.0f, f.Float("ballSaveSeconds", ballSaveSeconds));
  if (f.Has("ballSaveLamp")) ballSaveLamp = f.ComponentRef<engine::SpriteRenderer>("ballSaveLamp");
  tutorPull = f.Vec2("tutorPull", tutorPull);
}

// ---- Init ----

void Level::Init() {
  // A repeated call would create the objects again and subscribe the handlers twice.
  if (inited_) return;
  inited_ = true;
  Model* model = GameModel();
  // Layer rules and gravity are put in place before the ball and the other objects are made.
  StartPhysics();

  // 1. Background and the picture's cells.
  auto* background = Library::Create<BackGround>(this);
  colorCellGroup = CreateColorGroup(background->node());

  // 2. The frame.
  SetOrder(spriteFrontGround.Get(), &OrdersLayers::ORDER_FRAMEGROUND);

  // 3. The ball's start point.
  ballPoint = Library::Create<BallPoint>(this);
  if (model) model->pointStartBall = ballPoint->node()->position();

  // 4. The paint trail.
  DrawLine* line = Library::Create<DrawLine>(this);
  drawLine = line;

  // 5. Slopes and flippers.
  sloppersZone = level_loading::GetSloppers(node());
  flipperZone = level_loading::GetFlippers(node());
  if (FlipperZone* fz = flipperZone.Get()) {
    if (DetectionZone* zone = fz->DetectionZone.Get())
      zone->eventDetection.Subscribe(this, &Level::DetectionZone_eventDetection);
    std::vector<Flipper*> extra;
    for (auto& fl : flippersLevel)
      if (Flipper* p = fl.Get()) extra.push_back(p);
    fz->AddFlippers(extra);
  }
  // Needs the flipper and slope zones found in the step just above.
  PlaceShape();
  ballSave.SetWindow(ballSaveSeconds);
  ballSave.SetLamp(ballSaveLamp.Get());

  // 6. The ball.
  ballController = CreateBall(line);

  // 7. The trail follows the ball while it paints.
  eventUpdateDrawLine.Subscribe(line, &DrawLine::UpdateStart);

  // 8. Bricks on their nodes.
  for (auto& n : nodesBricksList)
    if (engine::Node* at = n.Get())
      if (Brick* b = level_loading::GetBrick(at)) bricksList.emplace_back(b);
  // Goes through the whole list, not just the bricks made above, so bricks already in it are
  // connected as well.
  for (auto& ref : bricksList) {
    Brick* b = ref.Get();
    if (!b) continue;
    b->eventCompleteDestruct.Subscribe(this, &Level::ActionOnEventCompleteDestructBrick);
    b->eventStepDestruct.Subscribe(this, &Level::ActionOnEventStepDestruct);
    b->eventImbaBallDestruct.Subscribe(this, &Level::ActionOnEventImbaBallDestruct);
  }

  // 9. Bridges.
  for (auto& ref : bridgesList)
    if (Bridge* b = ref.Get()) b->eventBallInAreaBridge.Subscribe(this, &Level::Item_eventBallInAreaBridge);

  // 10. Lasers.
  for (auto& ref : lazersList)
    if (Lazer* l = ref.Get()) l->eventLazer.Subscribe(this, &Level::LazerDetection);

  // 11. Glows.
  SetOrder(level_glow_1.Get(), &OrdersLayers::ORDER_LEVEL_GLOW_BASE);
  SetOrder(level_glow_2.Get(), &OrdersLayers::ORDER_LEVEL_GLOW_ADD);

  // 12. Table buttons.
  for (auto& ref : buttonCirclesList)
    if (ButtonCircle* b = ref.Get()) b->eventPressed.Subscribe(this, &Level::ActionOnEventPressLevelButton);

  // 13. Decorations.
  for (auto& s : spriteBackGroundAddItems) SetOrder(s.Get(), &OrdersLayers::ORDER_BACKGROUND_RUSHECHKI);
  for (auto& s : spriteFrontGroundAddItems) SetOrder(s.Get(), &OrdersLayers::ORDER_FRAMEGROUND);

  // 14. The steam timer (never in a boss round).
  if (!model || model->current_level() != "boss") steamTimer = level_loading::GetClock(node());
}

// Moves the style's flippers and slopes to this table's places, before the physics
// builds their bodies and hinges.
void Level::PlaceShape() {
  const auto place = [](engine::Node* n, engine::Vec2 at) {
    if (!n) return;
    // The authored places are two-dimensional, so the node's own depth is carried over.
    const engine::Vec3 p = n->localPosition();
    n->SetLocalPosition({at.x, at.y, p.z});
  };
  // Expects exactly two places, left then right; with another count the flippers stay where the
  // style put them. The slopes below follow the same rule.
  if (FlipperZone* fz = flipperZone.Get(); fz && flipperHinges.size() == 2) {
    if (Flipper* l = fz->leftFlipper.Get()) place(l->node(), flipperHinges[0]);
    if (Flipper* r = fz->rightFlipper.Get()) place(r->node(), flipperHinges[1]);
  }
  if (SloppersZone* sz = sloppersZone.Get(); sz && slopePositions.size() == 2) {
    if (Sloper* l = sz->leftSlopper.Get()) place(l->node(), slopePositions[0]);
    if (Sloper* r = sz->rightSlopper.Get()) place(r->node(), slopePositions[1]);
  }
}

void Level::StartPhysics() {
  auto& physics = world().Service<engine::Physics2D>();
  if (auto doc = engine::Resources::Get().LoadJson(kLayerMatrixPath)) physics.LoadLayerMatrix(*doc, kLayerMatrixPath);
  DataGameDefines* data = GameData();
  // The fixed vector stands in when no game data is available, as do the other literal fallbacks
  // for gravity, force and scale in these methods.
  physics.SetGravity(data ? data->VALUE_GRAVITY_NORM : engine::Vec2(0, -0.3f));
}

ColorCellGroup* Level::CreateColorGroup(engine::Node* background) {
  ColorCellGroup* group = level_loading::GetColorCellGroup(background);
  if (!group) return nullptr;
  // The cells are authored in table units, like everything else on the table: undo the
  // background's level scale for them.
  const engine::Vec3 s = background->localScale();
  // A background scale of 0.366 gives the group about 2.732, and the two multiply to 1. A zero on
  // any axis has no inverse, so the scale is then left alone.
  if (s.x != 0 && s.y != 0 && s.z != 0) group->node()->SetLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
  std::vector<ColorCell*> extra;
  for (auto& c : colorCellList)
    if (ColorCell* p = c.Get()) extra.push_back(p);
  group->Init(extra);
  group->eventCompleteBurstsColorCells.Subscribe(this, &Level::ActionOnEventCompleteBurstsColorCells);
  return group;
}

BallController* Level::CreateBall(DrawLine* line) {
  BallController* ball = level_loading::GetBall(node());
  if (!ball) return nullptr;
  // Relies on Init having created the start point before the ball.
  if (BallPoint* p = ballPoint.Get()) ball->node()->SetPosition(p->node()->position());
  ball->eventBallAction.Subscribe(this, &Level::BallController_eventBallAction);
  ball->eventBallInAreaColorCell.Subscribe(this, &Level::ActionOnEventBallInAreaColorCell);
  if (line) ball->eventBallInAreaBolt.Subscribe(line, &DrawLine::NewPaintOnBall);
  ball->eventBallIsAreaSlowMotionBoost.Subscribe(this, &Level::ActionOnEventBallInAreaBoostSlowMotion);
  ball->eventBallInAreaDeadPit.Subscribe(this, &Level::ActionOnEventBallInAreaDeadPit);
  if (line) {
    // The trail's callback keeps a Ref instead of the raw pointer, so a trail that completes after
    // the ball is gone does nothing.
    engine::Ref<BallController> ref(ball);
    line->eventCompleteDrawLine.Subscribe([ref]() {
      if (BallController* b = ref.Get()) b->isPaintBall(false);
    });
    eventUpperOrderPaint.Subscribe(line, &DrawLine::ActionOnEventUpperOrderPaint);
  }
  return ball;
}

// ---- level actions ----

void Level::LevelAction(ScriptableLevelAction* action) {
  DataGameDefines* data = GameData();
  if (!action || !data) return;
  const TypesLevelAction& t = data->typesLevelAction;
  BallController* ball = ballController.Get();
  FlipperZone* fz = flipperZone.Get();
  const auto ballLocalX = [&]() { return ball ? node()->InverseTransformPoint(ball->node()->position()).x : 0.0f; };

  if (action == t.LEVEL_ACTION_FLIPPER_LEFT) {
    // Each flipper command, press or release, restarts the wait before replay is offered.
    StartActivationSeqAvailableButtonReplay();
    // During slow motion a press on the ball's side also fires the aimed shot. A ball at local x
    // -0.4 answers to the left flipper; one at exactly 0 belongs to the right.
    if (IsSlowMotionProcess() && action->isAction && ball && ballLocalX() < 0) IsSetOnceSlowMotionBoostUse();
    if (fz) fz->PressedKeyLeft(action->isAction);
  } else if (action == t.LEVEL_ACTION_FLIPPER_RIGHT) {
    StartActivationSeqAvailableButtonReplay();
    if (IsSlowMotionProcess() && action->isAction && ball && ballLocalX() >= 0) IsSetOnceSlowMotionBoostUse();
    if (fz) fz->PressedKeyRight(action->isAction);
  } else if (action == t.LEVEL_ACTION_START_BALL) {
    // The launch carries a direction and a strength; a record without them launches nothing.
    if (action->v2List.empty() || action->floatList.empty()) return;
    IsSetOnceStartBall(action->v2List[0], action->floatList[0]);
  } else if (action == t.LEVEL_ACTION_BOOST_SLOWMOTION) {
    // The stored pointer doubles as the flag that the boost is on. It has to be set before the
    // next call, whose handler starts slow motion only when it finds the pointer.
    boostSlowMotion = action->isAction ? action : nullptr;
    IsSetOnSlowMotionBoost(action->isAction);
  } else if (action == t.LEVEL_ACTION_BOOST_FLIPPERS) {
    boostFlippers = action->isAction ? action : nullptr;
    if (fz) fz->IsSetOnFlippersBoost(action->isAction);
  } else if (action == t.LEVEL_ACTION_BOOST_ADD_TIME) {
    // The round controller adds the time itself.
  } else if (action == t.LEVEL_ACTION_BOOST_SUPER_BALL) {
    boostSuperBall = action->isAction ? action : nullptr;
  }
}

void Level::IsSetOnceStartBall(engine::Vec2 dir, float koef) {
  StartActivationSeqAvailableButtonReplay();
  BallController* b = ballController.Get();
  if (!b) return;
  // Read before the push, so it tells whether the ball was still waiting at its start point rather
  // than already in play.
  const bool waiting = !b->IsEnableGravitation();
  b->ActionForce(dir, koef);
  // A boss round is one ball and one touch: no second chance there.
  Model* model = GameModel();
  // Only the launch of a waiting ball opens the save window; pushing a ball in play does not
  // extend it.
  if (waiting && !(model && model->isOneTouchMode)) ballSave.Launched();
}

void Level::IsSetOnSlowMotionBoost(bool isAction) {
  BallController* b = ballController.Get();
  // Covers a boost switched while the ball is already inside the slow-motion area, when no new
  // entry event would bring the change about.
  if (b && b->isAreaSlowMotion) ActionOnEventBallInAreaBoostSlowMotion(isAction);
}

// Fires the aimed shot: slow motion ends first, which restores normal gravity, and then the ball
// is pushed along the line that Update last stored. That line has unit length, or zero if no
// direction was found, so the force alone sets the strength.
void Level::IsSetOnceSlowMotionBoostUse() {
  BallController* b = ballController.Get();
  DataGameDefines* data = GameData();
  if (!b) return;
  b->SetSlowMotionMoment();
  IsSlowMotionProcess(false);
  const float force = data ? data->FORCE_SLOW_MOTION : 500.0f;
  b->AddActionForceSlowMotion(engine::Vec2(vecDirectTargetLine.x, vecDirectTargetLine.y) * force);
}

void Level::ResetBoost() {
  // Each boost is undone only if its pointer is still held, so calling this with no boost active
  // changes nothing.
  if (boostSlowMotion) {
    IsSetOnSlowMotionBoost(false);
    boostSlowMotion = nullptr;
  }
  if (boostFlippers) {
    if (FlipperZone* fz = flipperZone.Get()) fz->IsSetOnFlippersBoost(false);
    boostFlippers = nullptr;
  }
  if (boostSuperBall) boostSuperBall = nullptr;
}

// Starts a fresh ball: unlike the return after a save, it also renews the ball save and lets the
// boss wait report again.
void Level::NewBall() {
  BallController* b = ballController.Get();
  if (!b) return;
  if (BallPoint* p = ballPoint.Get()) {
    b->node()->SetPosition(p->node()->position());
    if (engine::Rigidbody2D* body = b->thisBody.Get()) {
      // Without this the ball would leave the start point with the motion it had when the last
      // round ended.
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
    }
  }
  b->RestartBall();
  bossWaitReported_ = false;
  ballSave.NewBall();
}

void Level::ResetDrawLine() {
  if (DrawLine* d = drawLine.Get()) d->ResetDrawLine();
}

void Level::IsShowTimer(bool value) {
  if (::Clock* c = clock.Get()) c->IsShow(value);
}

void Level::IsShowBallPoint(bool value) {
  if (BallPoint* p = ballPoint.Get()) p->IsShow(value);
}

void Level::OffLazers() {
  for (auto& ref : lazersList)
    if (Lazer* l = ref.Get()) {
      l->EndAnimation();
      l->isEnableLazer = false;
    }
}

void Level::LoadScriptableLevelAction() {
  // Works on a copy, so an action that changes the queue cannot invalidate the loop over it.
  const std::vector<ScriptableLevelAction*> queue = listScriptableLevelAction;
  for (ScriptableLevelAction* a : queue) LevelAction(a);
  listScriptableLevelAction.clear();
}

// ---- slow motion and aiming ----

void Level::ActionOnEventBallInAreaBoostSlowMotion(bool isArea) {
  // Entering the area matters only with the boost on, but leaving it ends slow motion in either
  // case, so the ball cannot carry the weak gravity out with it.
  if (boostSlowMotion && isArea) {
    IsSlowMotionProcess(true);
  } else if (!isArea) {
    if (FlipperZone* fz = flipperZone.Get()) fz->IsSetOnSlowMotionBoostProcess(false, {0, 0, 0}, {0, 0, 0});
    IsSlowMotionProcess(false);
  }
}

// Switches gravity, the ball's own state and the flag together; Update reads the flag to decide
// whether to aim.
void Level::IsSlowMotionProcess(bool value) {
  DataGameDefines* data = GameData();
  auto& physics = world().Service<engine::Physics2D>();
  BallController* b = ballController.Get();
  if (value) {
    physics.SetGravity(data ? data->VALUE_GRAVITY_SLOWMOTION : engine::Vec2(0, -0.01f));
    if (b) b->StartSlowMotion();
  } else {
    physics.SetGravity(data ? data->VALUE_GRAVITY_NORM : engine::Vec2(0, -0.3f));
    if (b) b->EndSlowMotion();
  }
  isSlowMotionProcess = value;
}

// Works out where a shot from the ball should go: towards a point beside the slope on the ball's
// side, but no further outwards than the perpendicular to the line from the flipper's pivot to the
// ball. If a needed part is missing, the last direction is returned.
engine::Vec3 Level::GetDirectTargetLine() {
  DataGameDefines* data = GameData();
  BallController* b = ballController.Get();
  FlipperZone* fz = flipperZone.Get();
  SloppersZone* sz = sloppersZone.Get();
  if (!b || !fz || !sz) return direction;
  const engine::Vec3 B = b->node()->position();
  const bool left = B.x < 0;
  Flipper* flipper = left ? fz->leftFlipper.Get() : fz->rightFlipper.Get();
  Sloper* slope = left ? sz->leftSlopper.Get() : sz->rightSlopper.Get();
  if (!flipper || !slope) return direction;
  // The flipper's pivot node and the slope's aiming node are optional; the objects' own nodes
  // stand in for them.
  engine::Node* pivot = flipper->nodePivoteRotate.Get() ? flipper->nodePivoteRotate.Get() : flipper->node();
  engine::Node* aim = slope->nodeSlowMotion.Get() ? slope->nodeSlowMotion.Get() : slope->node();
  const engine::Vec3 P = pivot->position();
  const engine::Vec3 d = B - P;
  const float radius = data ? data->RADIUS_BALL : 0.38f;
  const float scale = data ? data->SCALE_LEVEL : 0.366f;
  // Turns the pivot-to-ball vector by a quarter, counterclockwise on the left and clockwise on the
  // right. On the left (1, 1) becomes (-1, 1), about (-0.71, 0.71) once normalised.
  const engine::Vec3 n = left ? Normalized({-d.y, d.x, 0}) : Normalized({d.y, -d.x, 0});
  const engine::Vec3 S = aim->position();
  // Moves the target inwards from the slope by one and a half scaled ball radii: 0.38 * 1.5 *
  // 0.366 is about 0.21.
  const engine::Vec3 T = S + engine::Vec3(left ? 1.0f : -1.0f, 0, 0) * (radius * 1.5f * scale);
  const engine::Vec3 t = T - B;
  const engine::Vec3 tn = Normalized(t);
  // Compares the unit vectors by x. On the left with n.x at -0.71, a target direction with x -0.37
  // is kept, while one with -0.98 leans too far out and is replaced by n.
  isAreaLimit = left ? tn.x < n.x : tn.x > n.x;
  // The target vector keeps its full length here, so a caller that needs a unit direction has to
  // normalise the result, as Update does.
  direction = isAreaLimit ? n : t;
  return direction;
}

// ---- paint, bridges, bricks, lasers, buttons ----

void Level::ActionOnEventBallInAreaColorCell(ColorCell* cell) {
  if (!cell) return;
  // The ball takes the cell's colour before the group is asked to burst the cell.
  if (BallController* b = ballController.Get()) b->ColorBall(cell->colorSet);
  eventUpperOrderPaint.Invoke();
  if (ColorCellGroup* g = colorCellGroup.Get()) g->BurstsColorCell(cell);
  eventUpperOrderPaint.Invoke();
}

void Level::Item_eventBallInAreaBridge(bool isArea) {
  // The ball and the model are switched before the event is raised, so the trail hears of the
  // change when both already have the new state.
  if (BallController* b = ballController.Get()) b->SetBallBridge(isArea);
  // The model swaps the under- and over-bridge paint counters and tells its listeners.
  if (Model* model = GameModel()) model->IsBallOnBridge(isArea);
  eventUpperOrderPaint.Invoke();
}

void Level::ActionOnEventCompleteDestructBrick() { AddScore(&GamesPoints::GAME_POINT_BALL_DESTRUCT_BRICK); }
// This kind of destruction earns the same award as an ordinary completed one; only the single
// damage step below uses a different one.
void Level::ActionOnEventImbaBallDestruct() { AddScore(&GamesPoints::GAME_POINT_BALL_DESTRUCT_BRICK); }
void Level::ActionOnEventStepDestruct(int) { AddScore(&GamesPoints::GAME_POINT_BALL_DAMAGE_BRICK); }

void Level::LazerDetection() {
  // With the left boost in use, touching a laser scores, switches all lasers off and turns the
  // table buttons off. Otherwise the touch loses the round.
  if (LeftBoostInUse()) {
    AddScore(&GamesPoints::GAME_POINT_BALL_DESTRUCT_LAZER);
    ActionLevelLazerOff();
    for (auto& ref : buttonCirclesList)
      if (ButtonCircle* b = ref.Get()) b->ButtonOff();
    return;
  }
  SoundManager::Play(&SoundManager::dead);
  EventGameOver(false);
}

void Level::ActionLevelLazerOff() {
  SoundManager::Play(&SoundManager::click1);
  OffLazers();
}

void Level::ActionOnEventPressLevelButton(ButtonCircle* button) {
  DataGameDefines* data = GameData();
  if (!button || !data) return;
  const TypeButtonLevel* kind = button->TypeButtonLevel;
  // The kind is matched by address against the game data. The null test comes first so that a
  // button without a kind cannot match a record that is itself unset.
  if (kind && kind == data->typesButtonsLevel.BUTTON_LEVEL_LAZER) {
    ActionLevelLazerOff();
  } else if (kind && kind == data->typesButtonsLevel.BUTTON_LEVEL_TIME_5_SEC) {
    SoundManager::Play(&SoundManager::five);
    if (Model* model = GameModel()) model->Timer -= kButtonTimeSeconds;
  }
}

void Level::BallController_eventBallAction() {
  SoundManager::Play(&SoundManager::tap);
  GlowsLevelAnimation();
}

void Level::GlowsLevelAnimation() {
  engine::SpriteRenderer* glow = level_glow_2.Get();
  if (!glow) return;
  // Ends a flash still in progress, so that quick successive hits do not leave two fades driving
  // the same colour.
  engine::KillTweensOf(glow);
  engine::KillAndReset(seqGlow_);
  engine::Ref<engine::SpriteRenderer> ref(glow);
  // The fades reach the glow through a Ref; if it has gone, the getter answers white and the
  // setter does nothing.
  auto get = [ref]() { return ref.Get() ? ref->color : engine::Color::White(); };
  auto set = [ref](const engine::Color& c) {
    if (engine::SpriteRenderer* s = ref.Get()) s->color = c;
  };
  seqGlow_ = engine::NewSequence();
  seqGlow_->SetTarget(glow);
  // Fades up to full in 0.2 s and back to nothing in another 0.2 s, so the glow ends invisible
  // whatever its alpha was when the hit came.
  seqGlow_->Append(engine::DoFade(get, set, 1.0f, 0.2f, glow)->SetEase(engine::Ease::OutCubic))
      .Append(engine::DoFade(get, set, 0.0f, 0.2f, glow)->SetEase(engine::Ease::InCubic));
}

// ---- end of the round ----

void Level::ActionOnEventBallInAreaDeadPit() {
  // Asking also spends the save, so this must be called just once per drain.
  if (ballSave.TakeSave()) {
    // Back to the start point, the trail and the round as they were.
    SoundManager::Play(&SoundManager::gate1);
    if (BallController* b = ballController.Get()) {
      if (BallPoint* p = ballPoint.Get()) b->node()->SetPosition(p->node()->position());
      if (engine::Rigidbody2D* body = b->thisBody.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
      }
      // Restarts the ball without ballSave.NewBall(), so the save stays used and the next drain of
      // this ball ends the round.
      b->RestartBall();
    }
    eventBallSaved.Invoke();
    return;
  }
  SoundManager::Play(&SoundManager::gate1);
  // Listeners hear of the lost round first and of the pit afterwards.
  EventGameOver(false);
  eventActionDeadPit.Invoke();
}

void Level::ActionOnEventCompleteBurstsColorCells() { EventGameOver(true); }

void Level::EventGameOver(bool isComplete) {
  // Withdraws the replay offer before the listeners run, so they find it already off.
  ClearAvailableReplayButton();
  eventGameOver.Invoke(isComplete);
}

// ---- replay availability ----

void Level::UpdateAvailableReplayButton() {
  Model* model = GameModel();
  DataGameDefines* data = GameData();
  if (!model || !data) return;
  ValuesIndication* v = model->GetValuesIndication(data->typesIndication.INDICATION_AVAILABLE_REPLAY);
  if (!v) return;
  // Replay is offered only when the ball is out of the detection zone and the wait since the last
  // action has run out. The indication is written only when it differs from that result.
  const bool wanted = _isAvailableReplayButton_zone && _isAvailableReplayButton_flipper;
  const bool current = v->GetBool(0);
  if (wanted && !current) v->SetValue(true, 0);
  else if (!wanted && current) v->SetValue(false, 0);
}

// Withdraws the replay offer at once and starts the wait afresh. A second action halfway through
// the wait kills the first sequence, so the full kReplayWaitSeconds count from the latest action.
void Level::StartActivationSeqAvailableButtonReplay() {
  _isAvailableReplayButton_flipper = false;
  UpdateAvailableReplayButton();
  engine::KillAndReset(seqIsAvailableReplayButton);
  // The callback runs later and goes through a Ref, so it does nothing if the level has gone by
  // then.
  engine::Ref<Level> self(this);
  seqIsAvailableReplayButton = engine::NewSequence(world());
  seqIsAvailableReplayButton->SetTarget(this);
  seqIsAvailableReplayButton->AppendInterval(kReplayWaitSeconds).AppendCallback([self]() {
    if (Level* l = self.Get()) {
      l->_isAvailableReplayButton_flipper = true;
      l->UpdateAvailableReplayButton();
    }
  });
}

void Level::isAvailableReplayButton_zone(bool value) {
  _isAvailableReplayButton_zone = value;
  // Leaving the zone starts a new wait before replay is offered, whereas entering it withdraws the
  // offer immediately.
  if (value) StartActivationSeqAvailableButtonReplay();
  else UpdateAvailableReplayButton();
}

void Level::DetectionZone_eventDetection(bool obj) {
  // The event gives true while the ball is in the zone, and the replay flag means the opposite,
  // hence the negation.
  isAvailableReplayButton_zone(!obj);
  isBallInAreaWaitBoss = obj;
  if (!obj) {
    Model* model = GameModel();
    DataGameDefines* data = GameData();
    // Leaving the zone reloads the whole boss wait, so separate short stays do not add up.
    if (model && data) model->TimerWaitBossGameOver = data->TIME_WAIT_BOSS_GAMEOVER;
    bossWaitReported_ = false;
  }
}

void Level::DetectionZoneButtonReplay_eventDetection(bool obj) { isAvailableReplayButton_zone(!obj); }

// Resets everything that belongs to one ball. The replay state is cleared last, after the steps
// above have put the ball, trail and boosts back.
void Level::PrepareNextBall() {
  IsShowBallPoint(true);
  IsShowTimer(false);
  NewBall();
  ResetDrawLine();
  ResetBoost();
  ClearAvailableReplayButton();
}

// The net result is that the zone flag is set, the wait flag is cleared and no wait is running.
// Replay therefore stays unavailable until a flipper, a launch or leaving the zone starts a new
// wait.
void Level::ClearAvailableReplayButton() {
  StartActivationSeqAvailableButtonReplay();
  _isAvailableReplayButton_zone = true;
  StartActivationSeqAvailableButtonReplay();
  UpdateAvailableReplayButton();
  // Without this the wait started just above would run out and offer replay with no action from
  // the player.
  engine::KillAndReset(seqIsAvailableReplayButton);
}

// ---- every frame ----

void Level::Update() {
  ballSave.Tick(static_cast<float>(world().time().delta));
  BallController* b = ballController.Get();
  // The trail is extended only while the ball carries paint.
  if (b && b->isPaintBall()) eventUpdateDrawLine.Invoke(b);

  if (boostSlowMotion && isSlowMotionProcess && b) {
    // Refreshed each frame while slow motion runs, because IsSetOnceSlowMotionBoostUse fires along
    // whatever line is stored at the moment of the press.
    vecDirectTargetLine = Normalized(GetDirectTargetLine());
    if (FlipperZone* fz = flipperZone.Get())
      fz->IsSetOnSlowMotionBoostProcess(true, b->node()->position(), vecDirectTargetLine);
  }

  Model* model = GameModel();
  // Counts down only in one-touch mode, once the touch has been used and while the ball lies in
  // the detection zone. A wait of 2 s at 0.5 s a frame would end the round on the fourth frame.
  if (model && model->isOneTouchMode && model->isOneTouchModeUseAction && isBallInAreaWaitBoss) {
    model->TimerWaitBossGameOver -= static_cast<float>(world().time().delta);
    if (model->TimerWaitBossGameOver <= 0) {
      model->TimerWaitBossGameOver = 0;
      // The wait runs out once: a ball left lying there does not end the round again
      // every frame until the wait is reloaded.
      if (!bossWaitReported_) {
        bossWaitReported_ = true;
        EventGameOver(false);
      }
    }
  }
}

void Level::OnDestroy() {
  // Both sequences are killed here so that they do not go on running after the level they serve.
  engine::KillAndReset(seqIsAvailableReplayButton);
  engine::KillAndReset(seqGlow_);
  level_loading::ClearMaterials();
}
