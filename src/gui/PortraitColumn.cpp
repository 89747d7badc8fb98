/*
 * Computes a centred portrait area from the parent's size and writes it as insets on the node's
 * rectangle. Place does this afresh on every call, so changes of the parent's size are picked up.
 * A node with a canvas scaler gets only the scaler's match value instead.
 */
#include "gui/PortraitColumn.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

// A 1920 × 1080 parent gives min(1920, 607.5) = 607.5; a 1080 × 2400 one keeps its full 1080.
float PortraitColumn::ColumnWidth(float parentWidth, float parentHeight) {
  if (parentWidth <= 0 || parentHeight <= 0) return std::max(parentWidth, 0.0f);
  return std::min(parentWidth, parentHeight * kAspect);
}

float PortraitColumn::FitMatch(float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 0;
  return screenWidth * 1920.0f > screenHeight * 1080.0f ? 1.0f : 0.0f;
}

void PortraitColumn::Place() {
  if (auto* scaler = node()->GetComponent<engine::CanvasScaler>()) {
    const engine::Screen& s = engine::Screen::Of(world());
    scaler->matchWidthOrHeight = FitMatch(static_cast<float>(s.width()), static_cast<float>(s.height()));
    return;  // a canvas root fills the screen; its children make the column
  }
  auto* rt = node()->GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::UIRect parent = rt->ParentRect();
  const float width = ColumnWidth(parent.width, parent.height);
  float height = parent.height;
  // For 1080 × 2400 the height becomes 1920, which leaves 240 above and below.
  if (fitHeight && width > 0) height = std::min(height, width / kAspect);
  // Stretched over the parent, narrowed to the column from both sides (and, fitted,
  // from above and below).
  const float insetX = std::max(0.0f, (parent.width - width) * 0.5f);
  const float insetY = std::max(0.0f, (parent.height - height) * 0.5f);
  // With the anchors on the parent's corners, the offsets are distances from its edges, hence the
  // negated upper pair.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({insetX, insetY});
  rt->SetOffsetMax({-insetX, -insetY});
}

void PortraitColumn::ReadFields(engine::FieldReader& f) { fitHeight = f.Bool("fitHeight", false); }
