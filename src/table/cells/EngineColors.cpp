/*
 * Builds one looping sequence from the authored corners, points and turn, and ends it when
 * something it watches is painted. Start chooses the node to move, subscribes to the watched
 * objects and starts the loop. The first step of the loop puts the blot holders under this
 * component's node. When a cell is painted, the handlers add the mover's score and put the blot
 * back in place; a painted group ends the loop only when the whole group is complete.
 */
#include "table/cells/EngineColors.h"

#include <cmath>

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "table/cells/CellRandom.h"
#include "table/cells/ColorCell.h"
#include "table/cells/EngineGroupColor.h"

namespace {

// The pointer to member lets the caller pick the score field, while the checks for Core, Model and
// Data stay in one place. If any of them is missing, no score is added.
void AddScore(int GamesPoints::*point) {
  Core* core = Core::Q();
  if (core && core->Model && core->Data) core->Model->AddToScoreGamePoint(core->Data->gamesPoints.*point);
}

}  // namespace

void EngineColors::ReadFields(engine::FieldReader& f) {
  HalfSize = f.Float("HalfSize", HalfSize);
  leftCorner = f.NodeRef("leftCorner");
  rightCorner = f.NodeRef("rightCorner");
  nodeRotate = f.NodeRef("nodeRotate");
  if (f.Has("colorCell")) colorCell = f.ComponentRef<ColorCell>("colorCell");
  // The member has the same name as its type, so the type must be written with a leading :: inside
  // this class.
  if (f.Has("InterActionObject")) InterActionObject = f.ComponentRef<::InterActionObject>("InterActionObject");
  moveTransform = f.NodeRef("moveTransform");
  for (engine::Node* n : f.NodeRefList("transformsNodeList"))
    if (n) transformsNodeList.emplace_back(n);
  VALUE_ANGLE_ROTATE = f.Float("VALUE_ANGLE_ROTATE", VALUE_ANGLE_ROTATE);
  VALUE_TIME_ROTATE = f.Float("VALUE_TIME_ROTATE", VALUE_TIME_ROTATE);
  if (f.Has("engineGroupColor")) engineGroupColor = f.ComponentRef<EngineGroupColor>("engineGroupColor");
  speed = f.Float("speed", speed);
}

void EngineColors::Start() {
  // Later choices override earlier ones: the cell's node, then the watched object's node, then an
  // explicit moveTransform. The subscriptions are kept whichever node ends up moving.
  if (ColorCell* cell = colorCell.Get()) {
    cell->eventEffectPoint.Subscribe(this, &EngineColors::ColorCell_eventEffectPoint);
    transformMove = cell->node();
  }
  if (::InterActionObject* watched = InterActionObject.Get()) {
    watched->eventEffectPoint.Subscribe(this, &EngineColors::ColorCell_eventEffectPoint);
    transformMove = watched->node();
  }
  if (moveTransform) transformMove = moveTransform;
  if (EngineGroupColor* group = engineGroupColor.Get()) {
    group->eventColorBurst.Subscribe(this, &EngineColors::EngineGroupColor_eventColorBurst);
    group->eventCompleteEngineGroupColor.Subscribe(this, &EngineColors::ActionOnEventCompleteEngineGroupColor);
  }
  StartAnimation();
}

void EngineColors::OnDestroy() {
  // The sequence goes first, since its callback holds a raw pointer to this component.
  EndAnimation();
  if (ColorCell* cell = colorCell.Get()) cell->eventEffectPoint.UnsubscribeOwner(this);
  if (::InterActionObject* watched = InterActionObject.Get()) watched->eventEffectPoint.UnsubscribeOwner(this);
  if (EngineGroupColor* group = engineGroupColor.Get()) {
    group->eventColorBurst.UnsubscribeOwner(this);
    group->eventCompleteEngineGroupColor.UnsubscribeOwner(this);
  }
}

// A single cell's holder and mask are both reparented here. For group cells only the holder moves
// now, and the mask follows in RecoveryAttachBoltsGroup.
void EngineColors::AttachBolts() {
  if (ColorCell* cell = colorCell.Get()) cell->TempAttachBolts(node());
  if (EngineGroupColor* group = engineGroupColor.Get())
    for (const auto& ref : group->listColorCells)
      if (ColorCell* cell = ref.Get()) cell->TempAttachBoltsGroup(node());
}

void EngineColors::AppendCornerLegs(engine::Sequence& s, int a) {
  engine::Node* moving = transformMove.Get();
  if (!moving) return;
  // A mover without a positive speed would need endless legs: it stays where it is.
  if (!(speed > 0.0f) || !std::isfinite(speed)) return;
  // These are local positions compared directly with the mover's, so the corners and the mover
  // need the same parent space. They are read once, when the sequence is built; moving a corner
  // later does not change the legs.
  const engine::Vec3 L = leftCorner->localPosition();
  const engine::Vec3 R = rightCorner->localPosition();
  const engine::Vec3 M = moving->localPosition();
  const engine::Vec3 first = a == 0 ? R : L;
  const engine::Vec3 second = a == 0 ? L : R;
  // The last leg returns to the start, so a restarted loop does not jump. With L at x -1, R at 1,
  // M at 0 and a equal to 0, the mover goes 0 to 1, 1 to -1 and -1 to 0.
  const engine::Vec3 legs[3][2] = {{M, first}, {first, second}, {second, M}};
  for (const auto& leg : legs) {
    // Time follows distance, which keeps the speed even over unequal legs. At speed 0.2 the
    // distances 1, 2 and 1 take 5, 10 and 5 seconds.
    const float seconds = glm::length(leg[1] - leg[0]) / speed;
    s.Append(engine::DoLocalMove(moving, leg[1], seconds)->SetEase(engine::Ease::Linear));
  }
}

void EngineColors::StartAnimation() {
  // Ends any loop still running, so two sequences never drive the same node for this mover.
  engine::KillAndReset(seq);
  auto s = engine::NewSequence(world());
  s->Pause();
  s->SetTarget(this);
  s->AppendCallback([this] { AttachBolts(); });
  // Drawn before the branch, so a mover uses up one random draw whether or not it has corners, and
  // later draws do not depend on its kind.
  const int a = cell_random::Range(2);
  // Corners take precedence: the path of points is used only when at least one corner is missing.
  if (leftCorner && rightCorner) {
    AppendCornerLegs(*s, a);
  } else if (!transformsNodeList.empty()) {
    std::vector<engine::Vec3> points;
    for (const auto& n : transformsNodeList)
      if (n) points.push_back(n->localPosition());
    s->Append(engine::DoLocalPath(transformMove.Get(), std::move(points), 3.0f)->SetEase(engine::Ease::Linear));
  }
  // The turn is appended, so it starts after the movement has finished. With the default time of 2
  // it adds 4 seconds to each round, half out and half back to zero.
  if (engine::Node* turning = nodeRotate.Get()) {
    s->Append(engine::DoRotate(turning, engine::Vec3(0, 0, VALUE_ANGLE_ROTATE), VALUE_TIME_ROTATE,
                               engine::RotateMode::Shortest)
                  ->SetEase(engine::Ease::Linear));
    s->Append(engine::DoRotate(turning, engine::Vec3(0, 0, 0), VALUE_TIME_ROTATE, engine::RotateMode::Shortest)
                  ->SetEase(engine::Ease::Linear));
  }
  s->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  s->Play();
  seq = s;
}

void EngineColors::EndAnimation() { engine::KillAndReset(seq); }

// Serves both the cell and the watched object. Only a cell earns the mover's score and has its
// blot returned; a watched object just ends the loop.
void EngineColors::ColorCell_eventEffectPoint(engine::Vec2) {
  if (ColorCell* cell = colorCell.Get()) {
    AddScore(&GamesPoints::GAME_POINT_COLOR_MOVE_CELL);
    cell->RecoveryAttachBolts();
  }
  EndAnimation();
}

// Runs for each painted cell of the group and leaves the loop going, so the remaining cells keep
// moving.
void EngineColors::EngineGroupColor_eventColorBurst(ColorCell* cell) {
  if (!engineGroupColor || !cell) return;
  AddScore(&GamesPoints::GAME_POINT_COLOR_MOVE_GROUP);
  cell->RecoveryAttachBoltsGroup();
}

// Scores and blots were already handled cell by cell, so only the loop is left to stop.
void EngineColors::ActionOnEventCompleteEngineGroupColor() { EndAnimation(); }
