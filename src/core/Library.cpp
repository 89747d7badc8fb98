/*
 * Places nodes and user-interface rectangles by fixed presets. The nine point presets of anchors
 * and pivots read one shared table by enum number, while the stretching anchors are spelled out
 * case by case. CreateStretched ties the helpers together: it makes the node, resets its pose
 * under the parent, ensures a rectangle and then stretches it.
 */
#include "core/Library.h"

#include "engine/ui/RectTransform.h"

namespace Library {

void SetParentPrototype(engine::Node* source, engine::Node* target) {
  if (!source) return;
  source->SetParent(target, false);
  source->SetLocalPosition({0, 0, 0});
  source->SetLocalRotation(engine::QuatIdentity());
  source->SetLocalScale({1, 1, 1});
}

void SetOffsetZero(engine::RectTransform* rect) {
  if (!rect) return;
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
}

namespace {
// The rectangle point of a preset's number (0..8), from the one list both presets share.
engine::Vec2 RectPoint(int index) {
  static constexpr engine::Vec2 kPoints[] = {
#define X(name, x, y) engine::Vec2{x, y},
      BLOTBALL_RECT_POINTS(X)
#undef X
  };
  // The index is not tested here; SetAnchor and SetPivot compare it with kRectPointCount first.
  return kPoints[index];
}
// BottomRight is the last point, so the count is 8 + 1 = 9. AnchorPresets must number its points
// alike, since SetAnchor tests its own enum against this count.
constexpr int kRectPointCount = static_cast<int>(PivotPresets::BottomRight) + 1;
}  // namespace

void SetAnchor(engine::RectTransform* rect, AnchorPresets allign, float offsetX, float offsetY) {
  if (!rect) return;
  rect->SetAnchoredPosition({offsetX, offsetY});
  const int index = static_cast<int>(allign);
  if (index >= 0 && index < kRectPointCount) {
    const engine::Vec2 p = RectPoint(index);
    rect->SetAnchors(p, p);
    return;
  }
  using A = AnchorPresets;
  auto set = [rect](float minX, float minY, float maxX, float maxY) { rect->SetAnchors({minX, minY}, {maxX, maxY}); };
  switch (allign) {
    case A::VertStretchLeft: set(0, 0, 0, 1); break;
    case A::VertStretchRight: set(1, 0, 1, 1); break;
    case A::VertStretchCenter: set(0.5f, 0, 0.5f, 1); break;
    case A::HorStretchTop: set(0, 1, 1, 1); break;
    case A::HorStretchMiddle: set(0, 0.5f, 1, 0.5f); break;
    case A::HorStretchBottom: set(0, 0, 1, 0); break;
    case A::StretchAll: set(0, 0, 1, 1); break;
    default: break;  // BottomStretch leaves the anchors as they are
  }
}

void SetPivot(engine::RectTransform* rect, PivotPresets preset) {
  const int index = static_cast<int>(preset);
  if (!rect || index < 0 || index >= kRectPointCount) return;
  rect->SetPivot(RectPoint(index));
}

engine::RectTransform* CreateStretched(const std::string& name, engine::Node* parent) {
  engine::Node* n = engine::Node::Create(name, parent);
  if (parent) SetParentPrototype(n, parent);
  engine::RectTransform* r = engine::EnsureRect(n);
  SetAnchor(r, AnchorPresets::StretchAll);
  // The offsets come last because SetAnchor also writes the anchored position.
  SetOffsetZero(r);
  return r;
}

}  // namespace Library
