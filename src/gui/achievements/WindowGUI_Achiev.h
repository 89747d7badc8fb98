#pragma once
// The achievements window: a plain window whose list (an AchievementViewManager) fills
// itself with the rows when it starts.
#include "gui/WindowGUI.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class WindowGUI_Achiev : public WindowGUI {
 public:
  engine::Node* GUIAchiveItem = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  engine::Node* privacyPolicy = nullptr;
  engine::Node* le_OFFSET_BOTTOM_ADS = nullptr;

  void ReadFields(engine::FieldReader& f) override;
};
