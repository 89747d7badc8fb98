/*
 * Turns a screen size into one scale by blending the width and height ratios in log space.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vec2 screen) const {
  float s = scaleFactor;
  if (uiScaleMode == UIScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    // A 2160x1920 screen against 1080x1920 gives lw 1 and lh 0; match 0.5 yields 2^0.5, about
    // 1.41.
    s = std::exp2(lw + (lh - lw) * m);
  }
  return (std::isfinite(s) && s > 1e-6f) ? s : 1.0f;
}

}  // namespace engine
