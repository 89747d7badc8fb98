/*
 * Turns keys, controller buttons and triggers into virtual pointers for the touch area and into
 * key pulls for the joystick. Each frame Update finds the input controller, then UpdateSides
 * compares every side binding with its state in the previous frame and sends downs and ups to
 * Touch. UpdateLaunch does the same for Space and A, and drives one pull from BeginKeyPull through
 * SetKeyPull to EndKeyPull. The previous states are recorded even when the touch area or joystick
 * is absent, so a key already held does not count as a new press once they appear.
 */
#include "input/DesktopInput.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Screen.h"
#include "input/InputControl.h"
#include "input/Joystick.h"
#include "input/Touch.h"

const std::array<DesktopInput::SideBinding, DesktopInput::kSideBindings>& DesktopInput::SideBindings() {
  // A row's position is also its slot in sideHeld_ and the source of its pointer id. Each row
  // names one input only, because Held tests the key first, then the button, then the trigger, and
  // stops at the first one set.
  static const std::array<SideBinding, kSideBindings> bindings{{
      {SideScreen::Left, SDL_SCANCODE_LSHIFT, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Left, SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Left, SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Left, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {SideScreen::Left, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
      {SideScreen::Right, SDL_SCANCODE_RSHIFT, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Right, SDL_SCANCODE_SLASH, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Right, SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_INVALID},
      {SideScreen::Right, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {SideScreen::Right, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
  }};
  return bindings;
}

bool DesktopInput::Held(const SideBinding& b) const {
  engine::Input& in = engine::Input::Of(world());
  if (b.key != SDL_SCANCODE_UNKNOWN) return in.GetKey(b.key);
  if (b.button != SDL_CONTROLLER_BUTTON_INVALID) return in.GetButton(b.button);
  return in.GetAxis(b.trigger) >= kTriggerHeld;
}

InputControl* DesktopInput::Control() const {
  if (InputControl* c = inputControl.Get()) return c;
  return node()->GetComponent<InputControl>();
}

void DesktopInput::Update() {
  InputControl* control = Control();
  if (!control) return;
  UpdateSides(*control);
  UpdateLaunch(*control);
}

void DesktopInput::UpdateSides(InputControl& control) {
  engine::Input& in = engine::Input::Of(world());
  const engine::Screen& screen = engine::Screen::Of(world());
  Touch* touch = control.touch.Get();
  const auto& bindings = SideBindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const SideBinding& b = bindings[i];
    const bool keyed = b.key != SDL_SCANCODE_UNKNOWN;
    const bool held = Held(b);
    // Edges of this frame count even when the key went down and up within it (a trigger
    // has no such edges: its position is read each frame).
    const bool down = (keyed ? in.GetKeyDown(b.key) : in.GetButtonDown(b.button)) || (held && !sideHeld_[i]);
    const bool up = (keyed ? in.GetKeyUp(b.key) : in.GetButtonUp(b.button)) || (!held && sideHeld_[i]);
    sideHeld_[i] = held;
    if (!touch) continue;
    // A virtual pointer in the middle of its half.
    engine::PointerEvent e;
    // One id per binding, from -100 for the first row to -109 for the last, so two keys on one
    // side are released independently.
    e.pointerId = kFirstKeyPointerId - static_cast<int>(i);
    // Touch picks the side from x alone: on a screen 1000 wide the pointer lands at 250 or 750.
    e.position = {b.side == SideScreen::Left ? 0.25f * screen.width() : 0.75f * screen.width(), 0.5f * screen.height()};
    e.pressPosition = e.position;
    // A tap within one frame has down and up but is not held, so it sends down, then up. With all
    // three set, the key was released and pressed again: the down is held back until after the up.
    if (down && !(up && held)) touch->OnTouchDown(e);
    if (up) {
      touch->OnTouchUp(e);
      if (held) touch->OnTouchDown(e);  // released and pressed again within the frame
    }
  }
}

void DesktopInput::UpdateLaunch(InputControl& control) {
  engine::Input& in = engine::Input::Of(world());
  // A belongs to the focused button while the controller's menu focus is shown.
  const bool aLaunches = !in.ButtonClaimed(SDL_CONTROLLER_BUTTON_A) || launchActive_;
  // A pull already under way keeps A even if the menu focus claims the button meanwhile, so its
  // release is still seen here.
  const bool aHeld = aLaunches && in.GetButton(SDL_CONTROLLER_BUTTON_A);
  const bool held = in.GetKey(SDL_SCANCODE_SPACE) || aHeld;
  const bool down = in.GetKeyDown(SDL_SCANCODE_SPACE) || (aLaunches && in.GetButtonDown(SDL_CONTROLLER_BUTTON_A)) ||
                    (held && !launchHeld_);
  const bool up = in.GetKeyUp(SDL_SCANCODE_SPACE) || (aLaunches && in.GetButtonUp(SDL_CONTROLLER_BUTTON_A)) ||
                  (!held && launchHeld_);
  launchHeld_ = held;
  Joystick* joystick = control.joystick.Get();
  if (!joystick) return;
  // Unscaled time, so slowing or pausing the game clock does not change how fast the pull grows.
  const double now = world().time().unscaledTime;
  if (down && !launchActive_) {
    // If the joystick refuses, nothing is retried while the key stays down; the next attempt needs
    // a new press.
    launchActive_ = joystick->BeginKeyPull();
    launchStart_ = now;
  }
  if (!launchActive_) return;
  if (!joystick->IsKeyPull()) {  // a pointer took the joystick over
    launchActive_ = false;
    return;
  }
  // A zero or negative setting falls back to one second, which keeps the division below valid.
  const double full = keyFullPullSeconds > 0 ? keyFullPullSeconds : 1.0;
  // Runs before the release is handled, so the launch uses this frame's hold time. With full at 1
  // second, 0.5 seconds gives 0.5; longer holds pass values above 1.
  joystick->SetKeyPull(static_cast<float>((now - launchStart_) / full));
  if (up) {
    joystick->EndKeyPull();
    launchActive_ = false;
  }
}

void DesktopInput::ReadFields(engine::FieldReader& f) { keyFullPullSeconds = f.Float("keyFullPullSeconds", 1.0f); }
