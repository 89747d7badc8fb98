#pragma once
// The placement of a UI node inside its parent's rect. Anchors (fractions of the parent
// rect, one corner each) say which part of the parent the node follows; the pivot is
// the node's own reference point (0..1 of its rect); anchoredPosition is the pivot's
// offset from the anchor reference point and sizeDelta how much larger the rect is
// than the distance between its anchors. offsetMin/offsetMax are the lower-left and
// upper-right corners' offsets from their anchors.
//
// A rect added in code starts with anchoredPosition zero (the node moves to its anchor
// reference point); one authored in a template without anchoredPosition keeps the
// node's authored position. The node's local position is kept in step with
// anchoredPosition: moving the node
// through the Node API (SetPosition, a tween, re-parenting) moves its anchoredPosition
// too, and a change of the parent's rect moves the node to keep its anchoredPosition.
// The node's local rotation and scale apply to the rect as to any child.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  // Setting anchors or the pivot keeps anchoredPosition and sizeDelta.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Setting one offset keeps the opposite corner where it is.
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets anchors, size and anchored position at once (layout groups place children so).
  void SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);
  // Makes the rect the given size along one axis (0 x, 1 y) with the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rect in the node's local plane, relative to the pivot.
  UIRect rect() const;
  // The parent's rect in the parent's local plane (empty without a parent rect).
  UIRect ParentRect() const;

  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> LocalCorners() const;
  std::array<Vec3, 4> WorldCorners() const;
  // Corners in screen pixels (top-left origin, y down), through the root canvas.
  std::array<Vec2, 4> ScreenCorners() const;

  // The point of the node's plane under a screen pixel, in local or world coordinates.
  // False when the node is under no canvas or sees its plane edge-on.
  // applyLayout off skips bringing the rects above up to date (the caller just did).
  bool ScreenPointToLocalPoint(Vec2 screenPixel, Vec2& local, bool applyLayout = true) const;
  bool ScreenPointToWorldPoint(Vec2 screenPixel, Vec3& world, bool applyLayout = true) const;
  // Whether a screen pixel falls inside the rect (edges included).
  bool ContainsScreenPoint(Vec2 screenPixel) const;

  // The nearest canvas at or above this node, and the root canvas above that.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Writes the node's local position from anchoredPosition and the parent rect.
  // The UI runs it for every rect before hit tests and drawing.
  void Apply() const;
  // The same with the parent's rect already known (the layout pass walks down with it).
  void ApplyIn(const UIRect& parentRect) const;
  UIRect RectIn(const UIRect& parentRect) const;

  void Awake() override;
  void ReadFields(FieldReader& f) override;

 private:
  // Takes over a local position that was changed from outside since the last Apply.
  void Sync() const;
  void SyncIn(const UIRect& parentRect) const;
  bool IsRootCanvasRect() const;
  Vec2 AnchorReference(const UIRect& parent) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{0, 0};
  mutable Vec2 lastWritten_{0, 0};
  mutable bool written_ = false;
  bool adoptOnAwake_ = false;  // authored without anchoredPosition
};

// The RectTransform of a node, added when it has none.
RectTransform* EnsureRect(Node* node);

}  // namespace engine
