#pragma once
// A transparent full-screen pad that reports the swipe velocity of a dragging finger
// in screen pixels per second. Nothing in the game listens to it yet.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "input/PointerPad.h"

class LookPad : public PointerPad {
 public:
  engine::Event<engine::Vec2> eventLook;
  engine::Vec2 touchInput{0, 0};
  engine::Vec2 prevDelta{0, 0};
  engine::Vec2 dragInput{0, 0};
  bool isPressed = false;

  bool IsEnabled() const { return _isEnabled; }
  void IsEnabled(bool value);

  void Reset();
  void UpdateCustom();
  void EventLook(engine::Vec2 value) { eventLook.Invoke(value); }

  void OnLookDown(engine::PointerEvent& e);
  void OnLookDrag(engine::PointerEvent& e);
  void OnLookEndDrag(engine::PointerEvent& e);

  void SetupListeners() override;

 private:
  bool _isEnabled = false;
};
