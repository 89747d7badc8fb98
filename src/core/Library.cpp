/*
 * Places scene nodes and user-interface rectangles by resetting a node's local pose or writing
 * preset anchors, pivots and offsets. CreateStretched chains these steps to make a child that
 * fills its parent. The helpers do nothing when given a null node or rectangle to change.
 */
#include "core/Library.h"

#include "engine/ui/RectTransform.h"

namespace Library {

void SetParentPrototype(engine::Node* source, engine::Node* target) {
  if (!source) return;
  // The pose is reset after the parent changes, since position, rotation and scale are relative to
  // the new parent.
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

void SetAnchor(engine::RectTransform* rect, AnchorPresets allign, float offsetX, float offsetY) {
  if (!rect) return;
  rect->SetAnchoredPosition({offsetX, offsetY});
  using A = AnchorPresets;
  auto set = [rect](float minX, float minY, float maxX, float maxY) {
    rect->SetAnchors({minX, minY}, {maxX, maxY});
  };
  // Anchors are fractions of the parent, with x growing to the right and y upwards. Equal minimum
  // and maximum pin the rectangle to a point, as (1, 1) does for TopRight; different ones stretch
  // it, as HorStretchTop runs from (0, 1) to (1, 1).
  switch (allign) {
    case A::TopLeft: set(0, 1, 0, 1); break;
    case A::TopCenter: set(0.5f, 1, 0.5f, 1); break;
    case A::TopRight: set(1, 1, 1, 1); break;
    case A::MiddleLeft: set(0, 0.5f, 0, 0.5f); break;
    case A::MiddleCenter: set(0.5f, 0.5f, 0.5f, 0.5f); break;
    case A::MiddleRight: set(1, 0.5f, 1, 0.5f); break;
    case A::BottomLeft: set(0, 0, 0, 0); break;
    case A::BottomCenter: set(0.5f, 0, 0.5f, 0); break;
    case A::BottomRight: set(1, 0, 1, 0); break;
    case A::BottomStretch: break;
    case A::VertStretchLeft: set(0, 0, 0, 1); break;
    case A::VertStretchRight: set(1, 0, 1, 1); break;
    case A::VertStretchCenter: set(0.5f, 0, 0.5f, 1); break;
    case A::HorStretchTop: set(0, 1, 1, 1); break;
    case A::HorStretchMiddle: set(0, 0.5f, 1, 0.5f); break;
    case A::HorStretchBottom: set(0, 0, 1, 0); break;
    case A::StretchAll: set(0, 0, 1, 1); break;
  }
}

void SetPivot(engine::RectTransform* rect, PivotPresets preset) {
  if (!rect) return;
  using P = PivotPresets;
  switch (preset) {
    case P::TopLeft: rect->SetPivot({0, 1}); break;
    case P::TopCenter: rect->SetPivot({0.5f, 1}); break;
    case P::TopRight: rect->SetPivot({1, 1}); break;
    case P::MiddleLeft: rect->SetPivot({0, 0.5f}); break;
    case P::MiddleCenter: rect->SetPivot({0.5f, 0.5f}); break;
    case P::MiddleRight: rect->SetPivot({1, 0.5f}); break;
    case P::BottomLeft: rect->SetPivot({0, 0}); break;
    case P::BottomCenter: rect->SetPivot({0.5f, 0}); break;
    case P::BottomRight: rect->SetPivot({1, 0}); break;
  }
}

engine::RectTransform* CreateStretched(const std::string& name, engine::Node* parent) {
  engine::Node* n = engine::Node::Create(name, parent);
  if (parent) SetParentPrototype(n, parent);
  engine::RectTransform* r = engine::EnsureRect(n);
  SetAnchor(r, AnchorPresets::StretchAll);
  // Offsets are measured from the anchors, so they are zeroed once the anchors are in place; the
  // rectangle's edges then meet the parent's.
  SetOffsetZero(r);
  return r;
}

}  // namespace Library
