#pragma once
// The game scene's input controller: owns the joystick and the touch area, switches
// them on and off by a four-state machine and re-publishes their events, together with
// the in-game GUI's button clicks, as its own. The model sets its state whenever the
// current screen changes; the round controller listens to its events.
#include "core/IInputStateSink.h"
#include "core/TypeStateInput.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input/SideScreen.h"
#include "input/TouchState.h"

class ButtonCustomNew;
class Joystick;
class Touch;

class InputControl : public engine::Component, public IInputStateSink {
 public:
  engine::Ref<Joystick> joystick;  // set in the scene
  engine::Ref<Touch> touch;        // set in the scene
  bool isBlockButtons = false;     // while true, button clicks are swallowed
  TypeStateInput lastState = TypeStateInput::None;

  engine::Event<> eventJoystickStartAnimation;       // a joystick press began
  engine::Event<engine::Vec2, float> eventJoystick;  // a release: unit direction, pull ratio
  engine::Event<SideScreen, TouchState> eventTouch;  // a side's hold state
  engine::Event<ButtonCustomNew*> eventClickButton;  // a GUI button click

  TypeStateInput state() const { return _inputStateType; }
  // Runs the state machine: StartBall after None enables the joystick, PlayGame after
  // StartBall the touch area, MakeOneTouch after PlayGame or None from anywhere
  // disables both; every other request only records the state.
  void state(TypeStateInput v);
  void SetInputState(TypeStateInput s) override { state(s); }

  bool IsEnabled() const { return _isEnabled; }
  void IsEnabled(bool value);

  // Subscribes to the joystick and the touch area, once each (at start, and again
  // whenever the state or IsEnabled is set, for surfaces set late).
  void Init();
  void Reset();
  void ClickButton(ButtonCustomNew* button);
  void EventJoystick(engine::Vec2 vector, float value) { eventJoystick.Invoke(vector, value); }
  void EventJoystickStartAnimation() { eventJoystickStartAnimation.Invoke(); }
  void EventTouch(SideScreen sideScreen, TouchState touchState) { eventTouch.Invoke(sideScreen, touchState); }

  void Start() override { Init(); }
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void SetJoystickEnabled(bool on);
  void SetTouchEnabled(bool on);

  bool _isEnabled = false;
  TypeStateInput _inputStateType = TypeStateInput::None;
  engine::Ref<Joystick> subscribedJoystick_;
  engine::Ref<Touch> subscribedTouch_;
};
