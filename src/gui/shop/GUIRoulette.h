#pragma once
// The roulette: its rotating part is moved by an authored animation, which calls
// RotateRoulette to play the spin sound.
#include "gui/ItemGUI.h"

namespace engine {
class RectTransform;
}

class GUIRoulette : public ItemGUI {
 public:
  engine::RectTransform* rouletteRotateItem = nullptr;

  void RotateRoulette();
  // Turns the wheel a few times round, slowing to a stop, with the spin sound.
  void Spin();
  bool isSpinning() const { return spinning_; }
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool spinning_ = false;
};
