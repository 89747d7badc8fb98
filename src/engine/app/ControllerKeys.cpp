/*
 * Translates press and release of the controller's B button into Escape key events with the same
 * timestamp, and gives nothing for other events.
 */
#include "engine/app/ControllerKeys.h"

namespace engine {

std::optional<SDL_Event> KeyEventForController(const SDL_Event& e) {
  if (e.type != SDL_CONTROLLERBUTTONDOWN && e.type != SDL_CONTROLLERBUTTONUP) return std::nullopt;
  if (e.cbutton.button != SDL_CONTROLLER_BUTTON_B) return std::nullopt;
  // Zeroed, so the key carries no repeat mark and no modifiers.
  SDL_Event k{};
  k.type = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_KEYDOWN : SDL_KEYUP;
  k.key.timestamp = e.cbutton.timestamp;
  k.key.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  k.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  k.key.keysym.sym = SDLK_ESCAPE;
  return k;
}

}  // namespace engine
