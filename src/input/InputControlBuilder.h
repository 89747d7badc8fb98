#pragma once
// Builds the game scene's input surfaces under a UI node (a camera-mode canvas, so that
// the joystick's base can sit on the ball's start point in world coordinates):
//
//   InputControl        (InputControl, DesktopInput; stretched over the parent)
//     Joystick          (Joystick, CanvasGroup, clear catcher image; the area)
//       root            (the base)
//         stretch       (the band)
//         stick         (the knob)
//     Touch             (Touch, CanvasGroup; stretched, clear)
//
// Both surfaces start disabled; the state machine switches them. The template
// assets/gui/input/InputControl.json authors the same tree.
namespace engine {
class Node;
}
class InputControl;

struct InputControlLook {
  float dragRadius = 140;
  float baseSize = 170;  // canvas units
  float knobSize = 110;
  bool withLookPad = false;  // the look pad has no listener; left out unless asked for
};

InputControl* BuildInputControl(engine::Node* parent, const InputControlLook& look = {});

// The same tree from its authored template (registers the input components first).
// Null, with the loader's one line naming the path, when the template is missing or has no controller.
constexpr const char* kInputControlTemplate = "gui/input/InputControl";
InputControl* InstantiateInputControl(engine::Node* parent, const char* path = kInputControlTemplate);
