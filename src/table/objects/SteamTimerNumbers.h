#pragma once
// One digit of the steam timer: ten digit sprites, of which the shown one cross-fades to
// the next when the digit changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

class SteamTimerNumbers : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.2f;

  std::vector<engine::Ref<engine::SpriteRenderer>> listNumbers;  // index = digit
  engine::Ref<engine::SpriteRenderer> active;                    // the digit shown
  int index_active = -1;

  // Cross-fades to the digit; a digit without a sprite shows nothing.
  void SetNumber(int number);

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
};
