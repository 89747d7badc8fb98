/*
 * Binds the GUI layer classes and the scene's GUI controller to the strings that object templates
 * name them by, after the shared GUI components have been registered.
 */
#include "gui/layers/GuiLayerComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "gui/GuiComponents.h"
#include "gui/ManagerGUI.h"
#include "gui/layers/GUI_MANAGER_BACKGROUND.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/layers/GUI_CellsLeft.h"
#include "gui/layers/GUI_SteamTimes.h"

void RegisterGuiLayerComponents() {
  using engine::ComponentRegistry;
  RegisterGuiComponents();
  // The string is what a template is matched against, not the C++ type. When a class is renamed,
  // keep its string or change the templates along with it.
  ComponentRegistry::Register<GUI_MANAGER_BACKGROUND>("GUI_MANAGER_BACKGROUND");
  ComponentRegistry::Register<GUI_MANAGER_BASE>("GUI_MANAGER_BASE");
  ComponentRegistry::Register<GUI_MANAGER_MAIN>("GUI_MANAGER_MAIN");
  ComponentRegistry::Register<GUI_MANAGER_POPUP>("GUI_MANAGER_POPUP");
  ComponentRegistry::Register<GUI_SteamTimes>("GUI_SteamTimes");
  ComponentRegistry::Register<GUI_CellsLeft>("GUI_CellsLeft");
  ComponentRegistry::Register<ManagerGUI>("ManagerGUI");
}
