/*
 * Passes key presses, the flippers boost and the slow-motion colour on to the flippers of each
 * side. ReadFields fills two side lists and two single flippers, and StartOnce merges the singles
 * into the lists. The methods that walk the lists call StartOnce first, so they reach the single
 * flippers even before Start has run. Held keys are tracked per side, whereas boost and colour go
 * to both. The target line and the zone marker are optional and work apart from the lists.
 */
#include "table/flippers/FlipperZone.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "sound/SoundManager.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/TargetLine.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/TableObjectSupport.h"

namespace {

std::vector<engine::Ref<Flipper>> ToRefs(const std::vector<Flipper*>& list) {
  std::vector<engine::Ref<Flipper>> out;
  // Null entries are left out here.
  for (Flipper* f : list)
    if (f) out.emplace_back(f);
  return out;
}

}  // namespace

void FlipperZone::ReadFields(engine::FieldReader& f) {
  targetLine = f.ComponentRef<::TargetLine>("targetLine");
  rightFlipper = f.ComponentRef<Flipper>("rightFlipper");
  leftFlipper = f.ComponentRef<Flipper>("leftFlipper");
  listRightFlipper = ToRefs(f.ComponentRefList<Flipper>("listRightFlipper"));
  listLeftFlipper = ToRefs(f.ComponentRefList<Flipper>("listLeftFlipper"));
  DetectionZone = f.ComponentRef<::DetectionZone>("DetectionZone");
  if (f.Has("DetectionZoneButtonReplay"))
    DetectionZoneButtonReplay = f.ComponentRef<::DetectionZone>("DetectionZoneButtonReplay");
  if (f.Has("viewZoneBoostSlowMotion"))
    viewZoneBoostSlowMotion = f.ComponentRef<engine::SpriteRenderer>("viewZoneBoostSlowMotion");
}

void FlipperZone::Start() { StartOnce(); }

void FlipperZone::StartOnce() {
  // Without this guard each further call would append the single flippers again: a list of one
  // plus its single makes two, and a second pass would make three.
  if (started_) return;
  started_ = true;
  if (auto* marker = viewZoneBoostSlowMotion.Get()) {
    if (Core* core = Core::Q(); core && core->Data)
      marker->sortingOrder = core->Data->ordersLayers.ORDER_BACKGROUND_BALL_POINT_VIEW;
  }
  if (rightFlipper) listRightFlipper.push_back(rightFlipper);
  if (leftFlipper) listLeftFlipper.push_back(leftFlipper);
}

// Sorts by each flipper's own sideType. The order within a list does not matter, so this may run
// before or after StartOnce.
void FlipperZone::AddFlippers(const std::vector<Flipper*>& flippers) {
  for (Flipper* f : flippers) {
    if (!f) continue;
    (f->sideType == Flipper::SideFlipper::Right ? listRightFlipper : listLeftFlipper).emplace_back(f);
  }
}

void FlipperZone::PressedKeyLeft(bool isPressed) {
  PressSide(isPressKeyLeft, listLeftFlipper, isPressed, &SoundManager::flipperDown1);
}

void FlipperZone::PressedKeyRight(bool isPressed) {
  PressSide(isPressKeyRight, listRightFlipper, isPressed, &SoundManager::flipperDown);
}

// held refers to isPressKeyLeft or isPressKeyRight, so one body serves both sides while each keeps
// its own state.
void FlipperZone::PressSide(bool& held, std::vector<engine::Ref<Flipper>>& flippers, bool isPressed,
                            SoundManager::SoundNew SoundManager::*sound) {
  StartOnce();
  // Stops a key reported as held again and again from replaying the sound. A release passes
  // through once and is silent.
  if (isPressed == held) return;
  held = isPressed;
  for (auto& f : flippers)
    if (f) f->PressedKey(isPressed);
  if (isPressed) SoundManager::Play(sound);
}

void FlipperZone::IsSetOnFlippersBoost(bool isSetOn) { SetFlippersBoost(isSetOn); }

void FlipperZone::SetFlippersBoost(bool on) {
  StartOnce();
  for (auto* list : {&listLeftFlipper, &listRightFlipper}) {
    for (auto& f : *list) {
      if (!f) continue;
      // Collider and view change together, so that the ball meets the blade about where it is
      // drawn.
      if (on) {
        f->SetScaleCollider();
        f->SetScaleView();
      } else {
        f->SetNormalCollider();
        f->SetNormalView();
      }
    }
  }
}

void FlipperZone::IsSetOnSlowMotionBoost(bool isSetOn) { SetSlowMotionBoost(isSetOn); }

void FlipperZone::SetSlowMotionBoost(bool on) {
  StartOnce();
  // White is the neutral tint, so switching off shows the sprites in their own colours again.
  const engine::Color color = on ? engine::Color(1, 0, 0, 1) : engine::Color::White();
  for (auto* list : {&listLeftFlipper, &listRightFlipper})
    for (auto& f : *list)
      if (f) f->SetColor(color);
}

void FlipperZone::IsSetOnSlowMotionBoostProcess(bool isSetOn, const engine::Vec3& positionBall,
                                                const engine::Vec3& directionTargetLine) {
  ::TargetLine* line = targetLine.Get();
  if (!line) return;
  if (isSetOn) line->Lay(positionBall, directionTargetLine);
  else line->Park();
}

void FlipperZone::FadeZoneMarker(float alpha, bool easeIn) {
  engine::SpriteRenderer* marker = viewZoneBoostSlowMotion.Get();
  if (!marker) return;
  // Showing and hiding can follow each other within the 0.4 s fade; the older fade is dropped so
  // that only one drives the alpha.
  engine::KillTweensOf(marker);
  table_objects::FadeSprite(marker, alpha, 0.4f, easeIn ? engine::Ease::InCubic : engine::Ease::OutCubic);
}

// Stops at half opacity, so what lies under the marker still shows through.
void FlipperZone::ShowZoneBoost() { FadeZoneMarker(0.5f, true); }
void FlipperZone::HideZoneBoost() { FadeZoneMarker(0.0f, false); }
