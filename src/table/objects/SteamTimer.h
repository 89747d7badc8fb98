#pragma once
// The steam style's two-digit countdown of the round timer, with the pusher beside it: a
// kicker that throws the ball back, jumps up and back on each hit and scores.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class SortingGroup;
}  // namespace engine
class DetectionCollider;
class SteamTimerNumbers;

class SteamTimer : public engine::Component {
 public:
  static constexpr float kPusherHigh = 0.91f;  // local y at the top of the jump
  static constexpr float kPusherHalf = 0.1f;

  engine::Ref<engine::SortingGroup> orderGroup;
  engine::Ref<engine::Node> nodeShowHide;
  engine::Ref<::DetectionCollider> detectionCollider;
  engine::Ref<engine::Node> nodeTolkushka;        // the pusher's moving part
  engine::Ref<SteamTimerNumbers> timerNumbers_0;  // units
  engine::Ref<SteamTimerNumbers> timerNumbers_1;  // tens
  bool isShow = true;

  // Shows tens number2 and units number1.
  void SetClock(int number2, int number1);
  bool IsShow() const { return isShow; }
  void IsShow(bool value);
  // A hit of the pusher's kicker (after it has pushed the ball).
  void ActionOnEventTolkushka();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};
