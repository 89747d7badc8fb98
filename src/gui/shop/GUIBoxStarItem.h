#pragma once
// One star of a star box: setting IsStarOn fades and scales its star picture in or out.
#include "gui/ItemGUI.h"

namespace engine {
class UIImage;
}

class GUIBoxStarItem : public ItemGUI {
 public:
  engine::UIImage* starOn = nullptr;
  bool isStarOn = false;

  static constexpr float kSeconds = 0.2f;

  void IsStarOn(bool value);
  bool IsStarOn() const { return isStarOn; }
  void ReadFields(engine::FieldReader& f) override;
};
