#pragma once
// Controller buttons that stand for a keyboard key, so that everything listening for the
// key hears the controller too: B (Circle) is Escape, the game's back.
#include <SDL2/SDL.h>

#include <optional>

namespace engine {

// The key event a controller button event stands for, or nothing.
std::optional<SDL_Event> KeyEventForController(const SDL_Event& e);

}  // namespace engine
