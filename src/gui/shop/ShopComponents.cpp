/*
 * Enters the shop's component classes in the component registry, each under a fixed string.
 */
#include "gui/shop/ShopComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "gui/shop/GUIBoxStar.h"
#include "gui/shop/GUIBoxStarItem.h"
#include "gui/shop/GUIDailyBox.h"
#include "gui/shop/GUIDailyItem.h"
#include "gui/shop/GUIRoulette.h"
#include "gui/shop/GUIShopItemVirt.h"
#include "gui/shop/GUIWindow_Shop.h"

void RegisterShopComponents() {
  using engine::ComponentRegistry;
  // The strings are the names templates refer to, so renaming a class must not change its string
  // unless the templates change with it.
  ComponentRegistry::Register<GUIWindow_Shop>("GUIWindow_Shop");
  ComponentRegistry::Register<GUIShopItemVirt>("GUIShopItemVirt");
  ComponentRegistry::Register<GUIDailyBox>("GUIDailyBox");
  ComponentRegistry::Register<GUIDailyItem>("GUIDailyItem");
  ComponentRegistry::Register<GUIRoulette>("GUIRoulette");
  ComponentRegistry::Register<GUIBoxStar>("GUIBoxStar");
  ComponentRegistry::Register<GUIBoxStarItem>("GUIBoxStarItem");
}
