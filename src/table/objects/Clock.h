#pragma once
// An authored clock face of a table: the table fades it in when a ball is launched and out
// when the next ball is made ready. Its hand can be turned to a second.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class Clock : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kHandTurnTime = 1.0f;
  static constexpr float kDegreesPerSecond = 6.0f;

  engine::Ref<engine::SpriteRenderer> clockBack;
  engine::Ref<engine::SpriteRenderer> clockArrow;
  engine::Ref<engine::Node> transformNodeClockArrow;
  bool isShow = false;

  bool IsShow() const { return isShow; }
  void IsShow(bool value);
  void SetClock(int second);

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
};
