#pragma once
// The ball shop opened through the GUI loader under the test canvas, with helpers to
// read what an item shows.
#include <string>

#include "GuiTestSupport.h"
#include "core/Library.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GUILoader.h"
#include "gui/shop/GUIShopItemVirt.h"
#include "gui/shop/GUIWindow_Shop.h"

namespace gui_test {

class ShopTest : public GuiTest {
 protected:
  ValuesIndication* Balls() { return Value(ind().INDICATION_BALLS); }

  GUIWindow_Shop* OpenShop() {
    WindowGUI* w = GUILoader::Q()->GetWindow(windows().WINDOW_SHOP);
    auto* shop = dynamic_cast<GUIWindow_Shop*>(w);
    if (!shop) return nullptr;
    Library::SetParentPrototype(shop->node(), canvas()->node());
    shop->SetRect();
    return shop;
  }
  void CloseShop() {
    GUILoader::Q()->HideWindow(windows().WINDOW_SHOP);
    Frame();
  }

  // What an item shows, in one line: its text and which marks are on.
  static std::string Shown(const GUIShopItemVirt* item) {
    std::string s = "'" + item->textValue->text + "'";
    if (item->imageSelect->enabled()) s += " select";
    if (item->imageBackPrice->enabled()) s += " price";
    if (item->go_coin->activeSelf()) s += " coin";
    if (item->go_crystal->activeSelf()) s += " crystal";
    if (item->go_done->activeSelf()) s += " done";
    if (item->go_ads->activeSelf()) s += " ads";
    return s;
  }
};

}  // namespace gui_test
