#pragma once
// A dialog window that also animates stars: the five rating stars of the rating window
// and the three result stars of the win window, plus the reward amounts and blocks the
// round controller fills in.
#include "gui/WindowGUI.h"

namespace engine {
class Node;
class Text;
class UIImage;
}  // namespace engine

class GUI_Window_Dialog : public WindowGUI {
 public:
  float interval_animation_star = 0.1f;
  engine::UIImage* star1 = nullptr;
  engine::UIImage* star2 = nullptr;
  engine::UIImage* star3 = nullptr;
  engine::UIImage* star4 = nullptr;
  engine::UIImage* star5 = nullptr;
  engine::Text* valueCrystal = nullptr;
  engine::Text* valueCoin = nullptr;
  engine::Node* blockSTARS = nullptr;
  engine::Node* blockCOIN = nullptr;
  engine::Node* blockCRYSTAL = nullptr;
  engine::UIImage* star1_win = nullptr;
  engine::UIImage* star2_win = nullptr;
  engine::UIImage* star3_win = nullptr;

  // Raises rating stars 1 … count (0 clears all five at once).
  void ShowStars(int count);
  // Shows the count − delta stars held before at once, then after 0.7 s the new ones.
  void ShowStarsWin(int count, int delta);

  void Start() override;
  void ReadFields(engine::FieldReader& f) override;
};
