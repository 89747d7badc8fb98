#pragma once
// The flipper set of a table: the two main flippers and every extra flipper of each side,
// the trigger zone over the flippers that the table watches, the aiming line of slow
// motion and the slow-motion zone marker. Holding a side swings all its flippers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "sound/SoundManager.h"

namespace engine {
class SpriteRenderer;
}
class DetectionZone;
class Flipper;
class TargetLine;

class FlipperZone : public engine::Component {
 public:
  engine::Ref<::TargetLine> targetLine;
  engine::Ref<Flipper> rightFlipper;
  engine::Ref<Flipper> leftFlipper;
  std::vector<engine::Ref<Flipper>> listRightFlipper;
  std::vector<engine::Ref<Flipper>> listLeftFlipper;
  engine::Ref<::DetectionZone> DetectionZone;
  engine::Ref<::DetectionZone> DetectionZoneButtonReplay;
  engine::Ref<engine::SpriteRenderer> viewZoneBoostSlowMotion;
  bool isPressKeyRight = false;
  bool isPressKeyLeft = false;
  bool isSlowMotionBoostProcess = false;

  void PressedKeyLeft(bool isPressed);
  void PressedKeyRight(bool isPressed);
  // Right-side flippers join the right list, all others the left one.
  void AddFlippers(const std::vector<Flipper*>& flippers);
  // Wide flippers on or off.
  void IsSetOnFlippersBoost(bool isSetOn);
  // Red flippers while the slow-motion boost is on.
  void IsSetOnSlowMotionBoost(bool isSetOn);
  // Lays the aiming line from the ball along the direction, or parks it.
  void IsSetOnSlowMotionBoostProcess(bool isSetOn, const engine::Vec3& positionBall,
                                     const engine::Vec3& directionTargetLine);
  void ShowZoneBoost();
  void HideZoneBoost();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

 private:
  // The start-up work (marker order, main flippers joining their lists), done once,
  // before the first press even when that comes before the first frame.
  void StartOnce();
  // One side held or released: its flippers follow, and a press sounds.
  void PressSide(bool& held, std::vector<engine::Ref<Flipper>>& flippers, bool isPressed,
                 SoundManager::SoundNew SoundManager::*sound);
  void SetFlippersBoost(bool on);
  void SetSlowMotionBoost(bool on);
  void FadeZoneMarker(float alpha, bool easeIn);
  bool started_ = false;
};
