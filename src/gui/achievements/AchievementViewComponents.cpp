/*
 * Ties the class names used in object templates to their component types, so it has to run before
 * a template naming one of them is built.
 */
#include "gui/achievements/AchievementViewComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "gui/achievements/AchievementViewManager.h"
#include "gui/achievements/AchievementViewUI.h"
#include "gui/achievements/WindowGUI_Achiev.h"

void RegisterAchievementViewComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<WindowGUI_Achiev>("WindowGUI_Achiev");
  ComponentRegistry::Register<AchievementViewManager>("AchievementViewManager");
  ComponentRegistry::Register<AchievementViewUI>("AchievementViewUI");
}
