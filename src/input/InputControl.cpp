/*
 * Decides which of the two input surfaces, joystick or touch, is live, and listens to both. The
 * state setter hands control from the joystick to the touch surface as play moves on, while
 * IsEnabled switches both together. Both call Init first, so the subscriptions are in place before
 * a surface is switched on.
 */
#include "input/InputControl.h"

#include "engine/io/FieldReader.h"
#include "input/Joystick.h"
#include "input/Touch.h"

void InputControl::SetJoystickEnabled(bool on) {
  if (Joystick* j = joystick.Get()) j->IsEnabled(on);
}

void InputControl::SetTouchEnabled(bool on) {
  if (Touch* t = touch.Get()) t->IsEnabled(on);
}

// Surfaces change only on the listed steps: None to StartBall turns the joystick on, StartBall to
// PlayGame swaps to touch, and None turns both off from any state. Another step, such as None to
// PlayGame, is still recorded but leaves the surfaces as they were.
void InputControl::state(TypeStateInput v) {
  Init();
  using S = TypeStateInput;
  const S s = _inputStateType;
  if (v == S::StartBall && s == S::None) {
    SetTouchEnabled(false);
    SetJoystickEnabled(true);
  } else if (v == S::PlayGame && s == S::StartBall) {
    SetJoystickEnabled(false);
    SetTouchEnabled(true);
  } else if ((v == S::MakeOneTouch && s == S::PlayGame) || v == S::None) {
    SetJoystickEnabled(false);
    SetTouchEnabled(false);
  }
  lastState = s;
  _inputStateType = v;
}

// Sets both surfaces alike without consulting or changing the input state.
void InputControl::IsEnabled(bool value) {
  Init();
  SetJoystickEnabled(value);
  SetTouchEnabled(value);
  _isEnabled = value;
}

void InputControl::Init() {
  // Subscribes each surface once; a surface set later is picked up on the next call.
  Joystick* j = joystick.Get();
  // Comparing with the surface last subscribed to makes repeated calls harmless; a replaced
  // joystick is unsubscribed first, so it can no longer report here.
  if (j && subscribedJoystick_.Get() != j) {
    if (Joystick* old = subscribedJoystick_.Get()) {
      old->eventJoystick.UnsubscribeOwner(this);
      old->eventJoystickStartAnimation.UnsubscribeOwner(this);
    }
    j->eventJoystick.Subscribe(this, &InputControl::EventJoystick);
    j->eventJoystickStartAnimation.Subscribe(this, &InputControl::EventJoystickStartAnimation);
    subscribedJoystick_ = j;
  }
  Touch* t = touch.Get();
  if (t && subscribedTouch_.Get() != t) {
    if (Touch* old = subscribedTouch_.Get()) old->eventTouch.UnsubscribeOwner(this);
    t->eventTouch.Subscribe(this, &InputControl::EventTouch);
    subscribedTouch_ = t;
  }
}

void InputControl::Reset() {
  if (Joystick* j = joystick.Get()) j->Reset();
  if (Touch* t = touch.Get()) t->Reset();
}

void InputControl::ClickButton(ButtonCustomNew* button) {
  // While buttons are blocked the click is dropped, not kept for later.
  if (!isBlockButtons) eventClickButton.Invoke(button);
}

void InputControl::OnDestroy() {
  // Uses the remembered surfaces, since the public fields may point to others by now.
  if (Joystick* j = subscribedJoystick_.Get()) {
    j->eventJoystick.UnsubscribeOwner(this);
    j->eventJoystickStartAnimation.UnsubscribeOwner(this);
  }
  if (Touch* t = subscribedTouch_.Get()) t->eventTouch.UnsubscribeOwner(this);
}

void InputControl::ReadFields(engine::FieldReader& f) {
  joystick = f.ComponentRef<Joystick>("joystick");
  touch = f.ComponentRef<Touch>("touch");
  isBlockButtons = f.Bool("isBlockButtons", false);
}
