#pragma once
// Keyboard and game-controller play on a desktop, fed into the same paths as touches:
// Left Shift / Z / Left arrow / the left shoulder or trigger hold the left half, Right
// Shift / slash / Right arrow / the right shoulder or trigger the right half (each key is
// a pointer of its own, so two keys on one side behave as two fingers); Space (or the
// controller's A) held and released launches straight up with the strength of how long
// it was held, full pull after keyFullPullSeconds. While the controller's menu focus is
// shown, A presses the focused button instead (the menu focus claims it). The mouse needs nothing
// here: its left button is a pointer like a finger.
#include <SDL2/SDL.h>

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "input/SideScreen.h"

class InputControl;

class DesktopInput : public engine::Component {
 public:
  engine::Ref<InputControl> inputControl;  // null: the one on this node
  float keyFullPullSeconds = 1.0f;         // hold time of a full launch

  // Pointer ids of the side keys: below every real pointer (the mouse is 0, fingers 1 up).
  static constexpr int kFirstKeyPointerId = -100;

  // A trigger counts as held from this far in.
  static constexpr float kTriggerHeld = 0.5f;

  struct SideBinding {
    SideScreen side;
    SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: a controller button or trigger
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID;
  };
  static constexpr std::size_t kSideBindings = 10;
  static const std::array<SideBinding, kSideBindings>& SideBindings();

  void Update() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  InputControl* Control() const;
  void UpdateSides(InputControl& control);
  void UpdateLaunch(InputControl& control);

  bool Held(const SideBinding& b) const;

  std::array<bool, kSideBindings> sideHeld_{};
  bool launchHeld_ = false;
  bool launchActive_ = false;
  double launchStart_ = 0;
};
