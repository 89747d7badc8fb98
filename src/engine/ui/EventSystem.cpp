/*
 * Turns queued pointer notifications into calls on the handler components of UI nodes. A down
 * hit-tests once and fixes the press, click and drag nodes for its pointer id; later moves and the
 * up work from that stored choice, and the up erases it. A pointer that went down over nothing
 * skips nodes and goes to the free-pointer events. Handlers get copies of the event, so what they
 * write stays out of the stored state, except the used flag of a down.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Skips disabled components and those about to be destroyed. A null, dead or inactive node gives
// an empty list, so callers may pass a node that has gone since the down.
std::vector<PointerHandler*> HandlersOn(Node* n, PointerEventType t) {
  std::vector<PointerHandler*> out;
  if (!n || !n->IsAlive() || !n->activeInHierarchy()) return out;
  for (const auto& c : n->components()) {
    if (!c->enabled() || c->IsDestroyPending()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->Handles(t)) out.push_back(h);
  }
  return out;
}

// Climbs to the nearest ancestor that handles the kind, so a press on a button's label reaches the
// button.
Node* HandlerNode(Node* start, PointerEventType t) {
  for (Node* n = start; n; n = n->parent())
    if (!HandlersOn(n, t).empty()) return n;
  return nullptr;
}

void Send(Node* n, PointerEventType t, PointerEvent& e) {
  for (PointerHandler* h : HandlersOn(n, t)) {
    switch (t) {
      case PointerEventType::Down: h->OnPointerDown(e); break;
      case PointerEventType::Up: h->OnPointerUp(e); break;
      case PointerEventType::Click: h->OnPointerClick(e); break;
      case PointerEventType::BeginDrag: h->OnBeginDrag(e); break;
      case PointerEventType::Drag: h->OnDrag(e); break;
      case PointerEventType::EndDrag: h->OnEndDrag(e); break;
    }
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem& EventSystem::Of(World& world) { return world.Service<EventSystem>(); }

Node* EventSystem::HitNode(Vec2 pos) {
  // Process has already laid the UI out for the whole queue; a direct Dispatch has not, so there
  // the raycast applies the layout itself.
  Graphic* g = world_.Service<UISystem>().RaycastTop(pos, /*applyLayout=*/!inProcess_);
  return g ? g->node() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 px) { return HitNode(px) != nullptr; }

Node* EventSystem::PressTarget(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.press.Get();
}

void EventSystem::Process() {
  const std::vector<PointerInput> queue = Input::Of(world_).TakePointerEvents();
  if (queue.empty()) return;
  world_.Service<UISystem>().UpdateLayout();
  inProcess_ = true;
  for (const PointerInput& in : queue) Dispatch(in);
  inProcess_ = false;
}

void EventSystem::Dispatch(const PointerInput& in) {
  switch (in.action) {
    case PointerAction::Down: Down(in.pointerId, in.position); break;
    case PointerAction::Move: Move(in.pointerId, in.position); break;
    case PointerAction::Up: Up(in.pointerId, in.position); break;
  }
}

void EventSystem::Down(int id, Vec2 pos) {
  // A second down without an up first closes the old press at its last known position.
  if (pointers_.count(id)) Up(id, pointers_[id].event.position);
  PointerState& s = pointers_[id];
  s = PointerState{};
  PointerEvent& e = s.event;
  e.pointerId = id;
  e.position = e.pressPosition = pos;
  Node* hit = HitNode(pos);
  e.pointerCurrentRaycast = hit;
  if (!hit) {
    s.overNothing = true;
    PointerEvent copy = e;
    eventPointerDownOverNothing.Invoke(copy);
    return;
  }
  Node* press = HandlerNode(hit, PointerEventType::Down);
  Node* click = HandlerNode(hit, PointerEventType::Click);
  Node* drag = HandlerNode(hit, PointerEventType::Drag);
  if (!drag) drag = HandlerNode(hit, PointerEventType::BeginDrag);
  if (!drag) drag = HandlerNode(hit, PointerEventType::EndDrag);
  // An element that handles only clicks still becomes the press target.
  s.press = press ? press : click;
  s.click = click;
  s.drag = drag;
  e.pointerPress = s.press.Get();
  e.pointerDrag = drag;
  if (press) {
    PointerEvent copy = e;
    Send(press, PointerEventType::Down, copy);
    e.used = copy.used;
  }
}

void EventSystem::Move(int id, Vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  PointerEvent& e = s.event;
  e.delta = pos - e.position;
  e.position = pos;
  e.used = false;
  if (s.overNothing) {
    PointerEvent copy = e;
    eventFreePointerMove.Invoke(copy);
    return;
  }
  Node* drag = s.drag.Get();
  if (!drag) return;
  // Distance counts from the press point, not the last move: with a threshold of 10, a press at
  // (100,100) and a move to (106,108) gives exactly 10 and starts the drag. The same move then
  // also sends Drag below.
  if (!e.dragging && glm::length(pos - e.pressPosition) >= dragThreshold) {
    e.dragging = true;
    e.pointerCurrentRaycast = HitNode(pos);
    PointerEvent begin = e;
    Send(drag, PointerEventType::BeginDrag, begin);
    // A drag taken by another element than the press releases the press.
    Node* press = s.press.Get();
    if (press && press != drag) {
      PointerEvent up = e;
      Send(press, PointerEventType::Up, up);
      s.press.Reset();
      s.eligibleForClick = false;
      e.pointerPress = nullptr;
    }
  }
  if (e.dragging) {
    e.pointerCurrentRaycast = HitNode(pos);
    PointerEvent copy = e;
    // The node is read again because a BeginDrag handler may have destroyed it; Send ignores null.
    Send(s.drag.Get(), PointerEventType::Drag, copy);
  }
}

void EventSystem::Up(int id, Vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before handlers run, so they already see the pointer as untracked.
  PointerState s = it->second;
  pointers_.erase(it);
  PointerEvent e = s.event;
  e.delta = pos - e.position;
  e.position = pos;
  e.used = false;
  if (s.overNothing) {
    eventFreePointerUp.Invoke(e);
    return;
  }
  Node* over = HitNode(pos);
  e.pointerCurrentRaycast = over;
  if (Node* press = s.press.Get()) {
    PointerEvent up = e;
    Send(press, PointerEventType::Up, up);
  }
  Node* click = s.click.Get();
  // The release point climbs the same way as the press did, so letting go over another child of
  // the button still clicks; over nothing the climb gives null and no click follows.
  if (click && s.eligibleForClick && HandlerNode(over, PointerEventType::Click) == click) {
    PointerEvent c = e;
    Send(click, PointerEventType::Click, c);
  }
  if (e.dragging)
    if (Node* drag = s.drag.Get()) {
      PointerEvent end = e;
      Send(drag, PointerEventType::EndDrag, end);
    }
}

}  // namespace engine
