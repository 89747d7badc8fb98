#pragma once
// A trigger on the ball that counts flipper hits: each time a watched object (physics
// layer 15) leaves it while a flipper is swinging, the daily flipper-ball achievement
// advances by one.
#include "engine/core/Component.h"

class DetectionWallSound : public engine::Component {
 public:
  static constexpr const char* kAchievementId = "daily_500flipperball";

  void OnTriggerExit2D(engine::Collider2D* other) override;
};
