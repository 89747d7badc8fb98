#pragma once
// How a root canvas's units relate to screen pixels. With ScaleWithScreenSize a layout
// made for referenceResolution fits other screens: the scale follows the screen's
// width (match 0), its height (match 1) or a blend in between (geometric mean of the
// two ratios, weighted by the match).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class UIScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  UIScaleMode uiScaleMode = UIScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 width … 1 height
  float scaleFactor = 1;         // ConstantPixelSize only

  // Screen pixels per canvas unit for a screen of the given size (always > 0).
  float ComputeScale(Vec2 screenSize) const;
  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
