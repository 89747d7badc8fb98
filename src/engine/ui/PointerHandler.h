#pragma once
// A mixin for components that react to pointers over their UI element. The event
// system sends each kind of notification to the nearest node, from the topmost graphic
// under the pointer up through its parents, that has an enabled handler for that kind
// (pointerEvents(); every kind unless overridden). Drag and up go to the nodes that got
// the press; a click follows an up over the same element that took the press.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The kinds this handler takes, as PointerEventBit flags.
  virtual unsigned pointerEvents() const { return kAllPointerEvents; }
  bool Handles(PointerEventType t) const { return (pointerEvents() & PointerEventBit(t)) != 0; }

  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
};

}  // namespace engine
