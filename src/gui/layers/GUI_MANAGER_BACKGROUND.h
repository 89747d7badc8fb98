#pragma once
// The backdrop layer of the game scene: a full-screen picture drawn behind the
// full-screen windows (shop, achievements), shown and hidden as a whole.
#include "gui/layers/GuiLayer.h"

class GUI_MANAGER_BACKGROUND : public GuiLayer {
 public:
  // Finds the layer's canvas and gives it the background drawing order.
  void Init();
  void Show();
  void Hide();
};
