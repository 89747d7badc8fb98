#pragma once
// How many cells of the picture are still to burst, on the heads-up display while the
// ball is in play, so the last few can be hunted down. Fades in with the play screen and
// out before the launch and once the picture is complete.
#include "engine/core/Component.h"

class TLabel;
namespace engine {
class CanvasGroup;
}

class GUI_CellsLeft : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  TLabel* label = nullptr;               // shows "cells_left" with the count
  engine::CanvasGroup* group = nullptr;  // the badge's own group
  int shown = -1;                        // the count on the badge

  // The cells still to burst on the table in play; -1 without a table.
  int CellsLeft() const;

  void LateUpdate() override;
  void ReadFields(engine::FieldReader& f) override;
};
