/*
 * Ties GUI classes to the strings by which templates name them, then calls the shop, achievement
 * and level modules to do the same for theirs, so a new widget of this folder needs an include and
 * a line here.
 */
#include "gui/GuiComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "gui/ButtonCustomNew.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/ButtonGameMenu.h"
#include "gui/ButtonStyleSwitch.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GUI_CountItems.h"
#include "gui/GUI_Indication_SCORE.h"
#include "gui/GUI_Loader.h"
#include "gui/GUI_LoaderProgress.h"
#include "gui/GUI_TopBox.h"
#include "gui/GUI_Window_Dialog.h"
#include "gui/IndicationValue.h"
#include "gui/ItemGUI.h"
#include "gui/PortraitColumn.h"
#include "gui/LabelGUI.h"
#include "gui/TLabel.h"
#include "gui/WindowGUI.h"
#include "gui/achievements/AchievementViewComponents.h"
#include "gui/levels/LevelsComponents.h"
#include "gui/shop/ShopComponents.h"

void RegisterGuiComponents() {
  using engine::ComponentRegistry;
  // Called here too, so that this function also works on its own. RegisterGameComponents has
  // already made the same call by the time it gets here, so the registration has to bear being
  // repeated.
  engine::RegisterUIComponents();
  // The string is the name used in template data, so renaming a class must leave its string alone
  // unless the templates change with it.
  ComponentRegistry::Register<ItemGUI>("ItemGUI");
  ComponentRegistry::Register<PortraitColumn>("PortraitColumn");
  ComponentRegistry::Register<ButtonCustomNew>("ButtonCustomNew");
  ComponentRegistry::Register<ButtonCustomNewBack>("ButtonCustomNewBack");
  ComponentRegistry::Register<ButtonGameMenu>("ButtonGameMenu");
  ComponentRegistry::Register<ButtonStyleSwitch>("ButtonStyleSwitch");
  ComponentRegistry::Register<GUIIconStateThree>("GUIIconStateThree");
  ComponentRegistry::Register<GUI_CountItems>("GUI_CountItems");
  ComponentRegistry::Register<GUI_Indication_SCORE>("GUI_Indication_SCORE");
  ComponentRegistry::Register<GUI_Loader>("GUI_Loader");
  ComponentRegistry::Register<GUI_LoaderProgress>("GUI_LoaderProgress");
  ComponentRegistry::Register<GUI_TopBox>("GUI_TopBox");
  ComponentRegistry::Register<GUI_Window_Dialog>("GUI_Window_Dialog");
  ComponentRegistry::Register<IndicationValue>("IndicationValue");
  ComponentRegistry::Register<LabelGUI>("LabelGUI");
  ComponentRegistry::Register<TLabel>("TLabel");
  ComponentRegistry::Register<WindowGUI>("WindowGUI");
  // These keep their own lists; the GUI layers are not among them and are added separately by
  // RegisterGameComponents.
  RegisterShopComponents();
  RegisterAchievementViewComponents();
  RegisterLevelsComponents();
}
