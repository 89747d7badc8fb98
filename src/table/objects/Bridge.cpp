/*
 * Turns the reports of four detection zones into one on-bridge state. The outer zones enter1 and
 * exit2 drive the changes; enter2 and exit1 just record that they are occupied, which tells a ball
 * getting on from one getting off. On a forward crossing enter1 calls InBall, its release is
 * ignored while enter2 is held, and the release of exit2 with exit1 already free scores and calls
 * OutBall. This needs the two zones at an end to overlap, so that the ball touches the second
 * before it leaves the first.
 */
#include "table/objects/Bridge.h"

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/TableObjectSupport.h"

namespace {

std::vector<engine::Ref<engine::Collider2D>> ColliderRefs(const engine::FieldReader& f, std::string_view field) {
  std::vector<engine::Ref<engine::Collider2D>> out;
  for (engine::Collider2D* c : f.ComponentRefList<engine::Collider2D>(field)) out.emplace_back(c);
  return out;
}

}  // namespace

void Bridge::ReadFields(engine::FieldReader& f) {
  listWallBungs = ColliderRefs(f, "listWallBungs");
  listWallGhosts = ColliderRefs(f, "listWallGhosts");
  spriteRendererBridge = f.ComponentRef<engine::SpriteRenderer>("spriteRendererBridge");
  enter1 = f.ComponentRef<DetectionZone>("enter1");
  enter2 = f.ComponentRef<DetectionZone>("enter2");
  exit1 = f.ComponentRef<DetectionZone>("exit1");
  exit2 = f.ComponentRef<DetectionZone>("exit2");
  isAvaiableReturnMove = f.Bool("isAvaiableReturnMove", isAvaiableReturnMove);
}

void Bridge::Start() {
  // A repeated Start must not add the handlers again.
  if (!subscribed_) {
    subscribed_ = true;
    if (DetectionZone* z = enter1.Get()) z->eventDetection.Subscribe(this, &Bridge::LogicBridge_enter1);
    if (DetectionZone* z = enter2.Get()) z->eventDetection.Subscribe(this, &Bridge::LogicBridge_enter2);
    if (DetectionZone* z = exit1.Get()) z->eventDetection.Subscribe(this, &Bridge::LogicBridge_exit1);
    if (DetectionZone* z = exit2.Get()) z->eventDetection.Subscribe(this, &Bridge::LogicBridge_exit2);
  }
  if (!spriteRendererBridge && node()) spriteRendererBridge = node()->GetComponent<engine::SpriteRenderer>();
  table_objects::SetOrder(spriteRendererBridge.Get(), &OrdersLayers::ORDER_BRIDGE);
  // The walls start as they stand with the ball off the bridge.
  SetWalls(isInBridge);
}

void Bridge::OnDestroy() {
  for (DetectionZone* z : {enter1.Get(), enter2.Get(), exit1.Get(), exit2.Get()})
    if (z) z->eventDetection.UnsubscribeOwner(this);
}

void Bridge::LogicBridge_enter2(bool v) { isEnter2 = v; }
void Bridge::LogicBridge_exit1(bool v) { isExit1 = v; }

void Bridge::LogicBridge_enter1(bool v) {
  if (v) {
    // A repeated report of the same state is dropped, so the walls and the event change once per
    // entry.
    if (isEnter1) return;
    isEnter1 = true;
    if (!isEnter2) InBall();
  } else {
    if (!isEnter1) return;
    isEnter1 = false;
    if (!isEnter2) OutBall();
  }
}

void Bridge::LogicBridge_exit2(bool v) {
  if (v) {
    if (isExit2) return;
    isExit2 = true;
    // A ball entering the outer zone with exit1 free comes from outside the ramp; it is let on
    // only when return moves are allowed.
    if (!isExit1 && isAvaiableReturnMove) InBall();
  } else {
    if (!isExit2) return;
    isExit2 = false;
    // If exit1 is still held, the ball is heading back onto the ramp, so it stays on the bridge
    // and nothing scores.
    if (!isExit1) {
      table_objects::AddScore(&GamesPoints::GAME_POINT_BRIDGE_COMPLETE);
      OutBall();
    }
  }
}

void Bridge::SetWalls(bool ballOnBridge) {
  for (auto& w : listWallBungs)
    if (engine::Collider2D* c = w.Get()) c->SetIsTrigger(ballOnBridge);
  for (auto& w : listWallGhosts)
    if (engine::Collider2D* c = w.Get()) c->SetIsTrigger(!ballOnBridge);
}

void Bridge::InBall() {
  // Walls and flag change before the event, so listeners that look at the bridge see the new
  // state.
  SetWalls(true);
  isInBridge = true;
  eventBallInAreaBridge.Invoke(true);
}

void Bridge::OutBall() {
  SetWalls(false);
  isInBridge = false;
  eventBallInAreaBridge.Invoke(false);
}
