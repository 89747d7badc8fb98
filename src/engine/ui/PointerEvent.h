#pragma once
// One pointer notification for the UI: which pointer (0 the mouse's left button,
// 1 and up touch fingers), where it is in screen pixels (top-left origin, y down),
// where it went down, how far it moved since the last notification, and what it is
// over. A handler may mark it used.
#include "engine/core/Math.h"

namespace engine {

class Node;

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

constexpr unsigned PointerEventBit(PointerEventType t) { return 1u << static_cast<unsigned>(t); }
constexpr unsigned kAllPointerEvents = 0x3f;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  Vec2 delta{0, 0};
  bool used = false;
  bool dragging = false;
  Node* pointerPress = nullptr;           // the node that took the press
  Node* pointerDrag = nullptr;            // the node that takes the drag
  Node* pointerCurrentRaycast = nullptr;  // the node of the topmost graphic under the pointer

  void Use() { used = true; }
};

}  // namespace engine
