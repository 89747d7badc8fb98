/*
 * Fetches the Screen that the world keeps as a service.
 */
#include "engine/ui/Screen.h"

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Of(World& world) { return world.Service<Screen>(); }

}  // namespace engine
