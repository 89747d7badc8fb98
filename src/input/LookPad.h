#pragma once
// A transparent full-screen pad that reports the swipe velocity of a dragging finger
// in screen pixels per second. Nothing in the game listens to it yet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class EventTrigger;
}

class LookPad : public engine::Component {
 public:
  engine::Event<engine::Vec2> eventLook;
  engine::Vec2 touchInput{0, 0};
  engine::Vec2 prevDelta{0, 0};
  engine::Vec2 dragInput{0, 0};
  bool isPressed = false;
  engine::Ref<engine::EventTrigger> eventTrigger;

  bool IsEnabled() const { return _isEnabled; }
  void IsEnabled(bool value);

  void Reset();
  void Init();
  void UpdateCustom();
  void EventLook(engine::Vec2 value) { eventLook.Invoke(value); }

  void OnLookDown(engine::PointerEvent& e);
  void OnLookDrag(engine::PointerEvent& e);
  void OnLookEndDrag(engine::PointerEvent& e);

  void Start() override { Init(); }

 private:
  void CreateUIComponents();
  void CreateEventTrigger();
  void SetupListeners();

  bool _isEnabled = false;
  bool initDone_ = false;
};
