#pragma once
// The player's way back: Escape, Backspace and the system back key all mean the same,
// and whatever presses them (a keyboard, a phone's back key, a controller button fed in
// as one of these keys) goes the one way a scene controller handles it: the open
// dialog's dismiss button is clicked, else the controller is told to go back a screen.
#include <SDL2/SDL.h>

#include <array>

class ButtonCustomNew;
class WindowGUI;
struct TypesButtons;
namespace engine {
class Input;
}

namespace gui {

// The keys that mean back, in the engine's scancodes.
inline constexpr std::array<SDL_Scancode, 3> kBackKeys{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE,
                                                       SDL_SCANCODE_AC_BACK};

// One of the back keys went down this frame.
bool BackKeyDown(const engine::Input& in);

// The button that dismisses a dialog: its No, else its OK; null when it has neither
// (the result windows) or the button is hidden or disabled.
ButtonCustomNew* DismissButton(WindowGUI* dialog, const TypesButtons& kinds);

}  // namespace gui
