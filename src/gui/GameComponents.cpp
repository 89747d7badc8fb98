/*
 * Registers the component kinds of the engine and the game by calling each module's own
 * registration, engine modules first.
 */
#include "gui/GameComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "gui/GuiComponents.h"
#include "gui/layers/GuiLayerComponents.h"
#include "input/InputComponents.h"
#include "table/TableComponents.h"

void RegisterGameComponents() {
  // The initializer of a local static runs only on the first call, even when several threads
  // arrive together.
  static const bool registered = [] {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    RegisterTableComponents();
    RegisterInputComponents();
    RegisterGuiComponents();
    RegisterGuiLayerComponents();
    return true;
  }();
  (void)registered;
}
