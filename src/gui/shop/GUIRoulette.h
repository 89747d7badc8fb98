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
  void ReadFields(engine::FieldReader& f) override;
};
