#pragma once
// The start-up both input areas share (the side touches and the look pad): the node
// becomes a transparent rectangle over its whole parent that catches pointers, with an
// event trigger for its handlers.
namespace engine {
class EventTrigger;
class Node;
}  // namespace engine

namespace pointer_area {

// Stretches the node's rect over its parent and gives it a clear picture that catches
// pointers (it costs nothing to draw).
void Stretch(engine::Node* node);
// The node's event trigger, added.
engine::EventTrigger* AddTrigger(engine::Node* node);

}  // namespace pointer_area
