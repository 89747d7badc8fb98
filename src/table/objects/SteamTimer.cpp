/*
 * Shows the round time as two digits and reacts to hits on the pusher. Start connects it to two
 * events: the model's time update drives SetClock, and the detection collider drives
 * ActionOnEventTolkushka; OnDestroy releases both.
 */
#include "table/objects/SteamTimer.h"

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SortingGroup.h"
#include "table/objects/DetectionCollider.h"
#include "table/objects/SteamTimerNumbers.h"
#include "table/objects/TableObjectSupport.h"

void SteamTimer::ReadFields(engine::FieldReader& f) {
  orderGroup = f.ComponentRef<engine::SortingGroup>("orderGroup");
  nodeShowHide = f.NodeRef("nodeShowHide");
  detectionCollider = f.ComponentRef<::DetectionCollider>("detectionCollider");
  nodeTolkushka = f.NodeRef("nodeTolkushka");
  timerNumbers_0 = f.ComponentRef<SteamTimerNumbers>("timerNumbers_0");
  timerNumbers_1 = f.ComponentRef<SteamTimerNumbers>("timerNumbers_1");
  isShow = f.Bool("isShow", isShow);
}

void SteamTimer::Start() {
  // An authored sorting group wins; the one on this node is only a fallback.
  if (!orderGroup && node()) orderGroup = node()->GetComponent<engine::SortingGroup>();
  if (engine::SortingGroup* g = orderGroup.Get())
    g->sortingOrder = table_objects::Order(&OrdersLayers::ORDER_STEAM_TIMER);
  if (subscribed_) return;
  subscribed_ = true;
  if (Core* core = Core::Q(); core && core->Model)
    core->Model->eventTimeSecondUpdate.Subscribe(this, &SteamTimer::SetClock);
  if (::DetectionCollider* d = detectionCollider.Get())
    d->eventDetection.Subscribe(this, &SteamTimer::ActionOnEventTolkushka);
}

void SteamTimer::OnDestroy() {
  if (Core* core = Core::Registered(); core && core->Model) core->Model->eventTimeSecondUpdate.UnsubscribeOwner(this);
  if (::DetectionCollider* d = detectionCollider.Get()) d->eventDetection.UnsubscribeOwner(this);
}

// The tens come first: 42 arrives as (4, 2), so timerNumbers_1 shows 4 and timerNumbers_0 shows 2.
// If either digit is missing, neither changes.
void SteamTimer::SetClock(int number2, int number1) {
  SteamTimerNumbers* units = timerNumbers_0.Get();
  SteamTimerNumbers* tens = timerNumbers_1.Get();
  if (!units || !tens) return;
  units->SetNumber(number1);
  tens->SetNumber(number2);
}

void SteamTimer::IsShow(bool value) {
  isShow = value;
  if (engine::Node* n = nodeShowHide.Get()) n->SetActive(value);
}

void SteamTimer::ActionOnEventTolkushka() {
  engine::Node* pusher = nodeTolkushka.Get();
  // Tweens left on the pusher are cleared before a new jump moves the same y.
  if (pusher) engine::KillTweensOf(pusher);
  SoundManager::Play(&SoundManager::bass);
  table_objects::AddScore(&GamesPoints::GAME_POINT_STEAM_TOLKUSHKA_ACTION);
  // Sound and score do not depend on the moving part, so they come before this exit.
  if (!pusher) return;
  auto jump = engine::NewSequence();
  jump->Append(engine::DoLocalMoveY(pusher, kPusherHigh, kPusherHalf));
  // The return goes to a fixed 0, not back by an offset, so repeated hits cannot make the pusher
  // drift.
  jump->Append(engine::DoLocalMoveY(pusher, 0.0f, kPusherHalf));
}
