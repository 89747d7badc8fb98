#pragma once
// The progress bar of the loading overlay: a fill and a percentage ("45%").
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

class GUI_LoaderProgress : public engine::Component {
 public:
  engine::Text* textProgress = nullptr;
  engine::UIImage* fillProgress = nullptr;

  // f in 0..1: the text is the whole percent (truncated), the fill amount f.
  void SetValue(float f);
  void SetStartValue() { SetValue(0.0f); }
  static std::string PercentText(float f);

  void ReadFields(engine::FieldReader& f) override;
};
