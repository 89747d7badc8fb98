#pragma once
// The seconds left in a steam round, as a number on the heads-up display; it follows
// the model's round-timer digits, and every frame the model's time itself, so a timer
// reset for a new ball or round shows its full time before the launch.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class GUI_SteamTimes : public engine::Component {
 public:
  engine::Text* textValue = nullptr;  // the node's own Text when not authored

  // Shows tens and units as one number ("45", "07" shows as "7").
  void SetClock(int number2, int number1);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool subscribed_ = false;
};
