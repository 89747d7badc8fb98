#pragma once
// The level button of the level menu: a GUI button whose Name is the level ("1".."20",
// "boss") and whose Image shows the level's progress picture, with the star row, the
// lock, the boss caption and the two price boxes (coins for a level, crystals for the
// boss) that the menu switches to show whether the level is open or locked.
#include "gui/ButtonCustomNew.h"

namespace engine {
class Node;
class Text;
class UIImage;
}  // namespace engine

class ButtonSelectLevel : public ButtonCustomNew {
 public:
  engine::UIImage* star1_on = nullptr;
  engine::UIImage* star2_on = nullptr;
  engine::UIImage* star3_on = nullptr;
  engine::UIImage* star1_off = nullptr;
  engine::UIImage* star2_off = nullptr;
  engine::UIImage* star3_off = nullptr;
  engine::UIImage* imageLock = nullptr;
  engine::Node* countItemsStar = nullptr;
  engine::Node* textBoss = nullptr;
  engine::Node* boxPrice = nullptr;
  engine::Text* boxPriceTextPrice = nullptr;
  engine::Node* boxPriceCrystal = nullptr;
  engine::Text* boxPriceTextPriceCrystal = nullptr;
  int indexLevel = 0;

  void ReadFields(engine::FieldReader& f) override;
};
