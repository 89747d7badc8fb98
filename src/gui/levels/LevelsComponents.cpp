/*
 * Binds the component classes of the level and style menus to the names used in object templates.
 */
#include "gui/levels/LevelsComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "gui/levels/ButtonSelectLevel.h"
#include "gui/levels/HorizontalScroll.h"
#include "gui/levels/MenuLevels.h"
#include "gui/levels/MenuStyles.h"
#include "gui/levels/VerticalScroll.h"

void RegisterLevelsComponents() {
  using engine::ComponentRegistry;
  // Templates refer to the string, so it has to stay the same even if the class is renamed.
  ComponentRegistry::Register<ButtonSelectLevel>("ButtonSelectLevel");
  ComponentRegistry::Register<MenuLevels>("MenuLevels");
  ComponentRegistry::Register<MenuStyles>("MenuStyles");
  ComponentRegistry::Register<HorizontalScroll>("HorizontalScroll");
  ComponentRegistry::Register<VerticalScroll>("VerticalScroll");
}
