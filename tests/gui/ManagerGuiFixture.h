#pragma once
// A game-scene GUI built from its authored template, with an input controller to
// receive presses, over the GUI test world (1080 × 1920 screen, core started).
#include <string>

#include "GuiTestSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNew.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/ButtonGameMenu.h"
#include "gui/GUI_TopBox.h"
#include "gui/GUILoader.h"
#include "gui/ManagerGUI.h"
#include "gui/WindowGUI.h"
#include "gui/layers/GUI_MANAGER_BACKGROUND.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/layers/GuiLayerComponents.h"
#include "input/InputControl.h"

namespace gui_test {

class ManagerGuiTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    RegisterGuiLayerComponents();
    model().current_style("wood");
    model().current_level("1");
    model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
    input = engine::Node::Create("InputControl")->AddComponent<InputControl>();
    gui = ManagerGUI::Create();
    ASSERT_TRUE(gui);
    Frame();  // the layers start
    gui->Init();
  }

  engine::CanvasGroup* BackgroundGroup() { return gui->gui_manager_background->cg; }
  engine::CanvasGroup* MainGroup() { return gui->gui_manager_main->cg; }
  engine::CanvasGroup* PopupGroup() { return gui->gui_manager_popup->cg; }
  WindowGUI* FirstWindow() { return gui->first_window.Get(); }
  WindowGUI* SecondWindow() { return gui->second_window.Get(); }
  // A window counts as open while it is alive and not on its way out.
  static bool Open(WindowGUI* w) { return w && !w->node()->IsDestroyPending(); }
  // Destroyed, or on its way out (outside a frame a destroy takes effect at once).
  static bool Gone(const engine::Ref<WindowGUI>& w) { return !w.Get() || w->node()->IsDestroyPending(); }

  InputControl* input = nullptr;
  ManagerGUI* gui = nullptr;
};

}  // namespace gui_test
