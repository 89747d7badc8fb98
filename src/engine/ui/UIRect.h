#pragma once
// An axis-aligned rectangle in a node's local plane (x right, y up): its lower-left
// corner and its size. RectTransform reports its rect this way, relative to its pivot.
#include "engine/core/Math.h"

namespace engine {

struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const UIRect&) const = default;
};

// The nine reference points of a rect, used for text alignment and layout groups.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline Vec2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace engine
