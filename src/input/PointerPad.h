#pragma once
// What both input areas are (the side touches and the look pad): a transparent
// rectangle over the whole parent that catches pointers, with an event trigger for the
// area's handlers. Set up once, at start or earlier when asked.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class EventTrigger;
}  // namespace engine

class PointerPad : public engine::Component {
 public:
  engine::Ref<engine::EventTrigger> eventTrigger;  // added at start

  // CreateUIComponents, CreateEventTrigger and the area's SetupListeners, once.
  void Init();
  void Start() override { Init(); }

 protected:
  // Stretches the node's rect over its parent and gives it a clear picture that catches
  // pointers (it costs nothing to draw).
  void CreateUIComponents();
  void CreateEventTrigger();
  // The area's handlers on the trigger.
  virtual void SetupListeners() = 0;

 private:
  bool initDone_ = false;
};
