#pragma once
// Routes pointers to UI elements. Each frame it takes the pointer notifications queued
// in Input and, for each pointer on its own: a down goes to the topmost element under
// it that blocks pointers; moves beyond dragThreshold start a drag on the element that
// handles drags; the up goes to the element that took the down, a click follows when
// the up happens over that same element, and an end-drag closes a drag. Pointers that
// went down over no UI are reported through the "over nothing" events instead (the
// game uses them for screen-half touches).
#include <map>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldService.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Input.h"

namespace engine {

class World;
class Node;

class EventSystem : public WorldService {
 public:
  explicit EventSystem(World& world);
  static EventSystem& Of(World& world);

  // After Input, before the other services' updates.
  int order() const override { return -100; }

  float dragThreshold = 10;  // pixels

  // A pointer went down where no UI element takes it; later moves and the up of that
  // pointer follow through the other two events.
  Event<PointerEvent&> eventPointerDownOverNothing;
  Event<PointerEvent&> eventFreePointerMove;
  Event<PointerEvent&> eventFreePointerUp;

  // Handles the queued pointer notifications now (the frame's update does it too).
  void Process();
  // Handles one notification now (after laying the UI out).
  void Dispatch(const PointerInput& in);

  // Whether a pointer is down and which node took its press (null: over nothing).
  bool IsPointerTracked(int pointerId) const { return pointers_.count(pointerId) > 0; }
  Node* PressTarget(int pointerId) const;
  bool IsPointerOverUI(Vec2 screenPixel);

  void OnUpdate(World&) override { Process(); }

 private:
  struct PointerState {
    PointerEvent event;
    Ref<Node> press;  // got the down, gets the up
    Ref<Node> click;  // the element a click must end on
    Ref<Node> drag;   // handles the drag
    bool overNothing = false;
    bool eligibleForClick = true;
  };
  void Down(int id, Vec2 pos);
  void Move(int id, Vec2 pos);
  void Up(int id, Vec2 pos);
  Node* HitNode(Vec2 pos);

  World& world_;
  std::map<int, PointerState> pointers_;
  bool inProcess_ = false;  // laid out once for the whole queue
};

}  // namespace engine
