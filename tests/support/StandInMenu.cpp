/*
 * Puts a builder under the menu's scene name that sets the current level back to "1" and then
 * builds the game scene, leaving the style alone.
 */
#include "support/StandInMenu.h"

#include <string>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "round/GameScene.h"

void RegisterStandInMenu(engine::World& world) {
  auto& scenes = world.Service<engine::SceneManager>();
  Core* core = Core::Q();
  DataGameDefines* d = core ? core->Data : nullptr;
  // Without the start-up object or its data, "Menu" is used.
  const std::string menu = d ? d->STR_NAME_MENU_SCENE : std::string("Menu");
  if (scenes.HasScene(menu)) return;
  scenes.RegisterScene(menu, [](engine::World& w) {
    if (Core* c = Core::Q())
      if (Model* m = c->Model) m->current_level("1");
    BuildGameScene(w);
  });
}
