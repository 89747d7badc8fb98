#pragma once
// Preset anchors and pivots of user-interface rectangles.

// The nine points of a rectangle that anchors and pivots both name: (name, x, y) in the
// rectangle's unit square, x from the left, y from the bottom.
#define BLOTBALL_RECT_POINTS(X) \
  X(TopLeft, 0.0f, 1.0f)        \
  X(TopCenter, 0.5f, 1.0f)      \
  X(TopRight, 1.0f, 1.0f)       \
  X(MiddleLeft, 0.0f, 0.5f)     \
  X(MiddleCenter, 0.5f, 0.5f)   \
  X(MiddleRight, 1.0f, 0.5f)    \
  X(BottomLeft, 0.0f, 0.0f)     \
  X(BottomCenter, 0.5f, 0.0f)   \
  X(BottomRight, 1.0f, 0.0f)

#define BLOTBALL_RECT_POINT_NAME(name, x, y) name,

// The nine points (0..8), then the stretches.
// clang-format off
enum class AnchorPresets {
  BLOTBALL_RECT_POINTS(BLOTBALL_RECT_POINT_NAME)
  BottomStretch = 9,
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16,
};
// clang-format on

// The nine points (0..8).
enum class PivotPresets { BLOTBALL_RECT_POINTS(BLOTBALL_RECT_POINT_NAME) };

#undef BLOTBALL_RECT_POINT_NAME
