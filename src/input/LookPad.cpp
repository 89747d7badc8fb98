/*
 * Measures how fast a pressed finger moves and sends it to eventLook on each drag. A down stores
 * the starting position, each drag is compared with the one before it, and the end of the drag
 * clears everything.
 */
#include "input/LookPad.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"

void LookPad::IsEnabled(bool value) {
  Reset();
  _isEnabled = value;
}

void LookPad::Reset() {
  dragInput = touchInput = prevDelta = engine::Vec2(0, 0);
  isPressed = false;
}

void LookPad::SetupListeners() {
  engine::EventTrigger* trigger = eventTrigger.Get();
  if (!trigger) return;
  using engine::PointerEventType;
  trigger->AddListener(PointerEventType::Down, [this](engine::PointerEvent& e) { OnLookDown(e); });
  trigger->AddListener(PointerEventType::Drag, [this](engine::PointerEvent& e) { OnLookDrag(e); });
  trigger->AddListener(PointerEventType::EndDrag, [this](engine::PointerEvent& e) { OnLookEndDrag(e); });
}

void LookPad::OnLookDown(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  isPressed = true;
  // Both points start at the finger, so the first drag measures from the press and not from the
  // origin.
  dragInput = prevDelta = e.position;
}

void LookPad::OnLookDrag(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled || !isPressed) return;
  dragInput = e.position;
  UpdateCustom();
}

void LookPad::OnLookEndDrag(engine::PointerEvent& e) {
  e.Use();
  if (_isEnabled && isPressed) Reset();
}

void LookPad::UpdateCustom() {
  if (!_isEnabled) return;
  const double frame = world().time().delta;
  // A frame of no length gives no velocity rather than an infinite one.
  touchInput = frame > 0 ? (dragInput - prevDelta) / static_cast<float>(frame) : engine::Vec2(0, 0);
  // Moved on only after the velocity is taken: 10 pixels in a 0.02 second frame give 500 per
  // second.
  prevDelta = dragInput;
  EventLook(touchInput);
}
