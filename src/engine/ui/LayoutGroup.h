#pragma once
// Base of the components that place their children: padding inside the rect and the
// alignment of the children as a block. The UI runs every enabled layout group, parents
// before children, before hit tests and drawing; SetLayout can also be called at once.
// Children are placed by anchoring them to the group's upper-left corner.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;
class Node;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
  // Sizes along an axis (0 x, 1 y) that the group asks for, children and padding included.
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const {
    (void)axis;
    return 0;
  }

  // Active children with a RectTransform and no ignoreLayout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  void ReadFields(FieldReader& f) override;

 protected:
  // Puts a child at pos (from the group rect's upper-left corner, x right, y down)
  // with the given size.
  static void PlaceChild(RectTransform* child, Vec2 pos, Vec2 size);
  RectTransform* rectTransform() const;
};

// Sizes of any rect as layouts see them: from its LayoutElement where set, else its
// own layout group, else its graphic's preferred size.
namespace LayoutUtility {
float MinSize(const RectTransform* rt, int axis);
float PreferredSize(const RectTransform* rt, int axis);
float FlexibleSize(const RectTransform* rt, int axis);
}  // namespace LayoutUtility

}  // namespace engine
