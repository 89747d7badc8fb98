/*
 * Sets up the three style bars, relays their presses, and moves the shop or achievements page
 * between the loader and a caller's slot. OpenPage takes a window from the loader, has ShowWindow
 * place it under the layer and records it in the slot; ClosePage hands it back and empties the
 * slot. Start subscribes to the model's screen event, and OnDestroy undoes that.
 */
#include "gui/layers/GUI_MANAGER_BASE.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "gui/GUILoader.h"
#include "gui/GUI_TopBox.h"
#include "gui/GuiSupport.h"
#include "gui/WindowGUI.h"

float GUI_MANAGER_BASE::AdsBandHeight(float screenWidth, float screenHeight) {
  if (screenWidth <= 0) return 0;
  // On a 1080 by 1920 screen the scale is 1.15, the height becomes 2208 layout units and the band
  // 198.72.
  return 1242.0f / screenWidth * screenHeight * 0.09f;
}

void GUI_MANAGER_BASE::Start() {
  if (Model* m = gui::GameModel(); m && !subscribedScreen_) {
    subscribedScreen_ = true;
    m->eventUpdateScreen.Subscribe(this, &GUI_MANAGER_BASE::Model_eventUpdateScreen);
  }
  if (area_bottom_ADS) {
    const engine::Screen& s = engine::Screen::Of(world());
    area_bottom_ADS->preferredHeight = AdsBandHeight(static_cast<float>(s.width()), static_cast<float>(s.height()));
  }
}

void GUI_MANAGER_BASE::Init() {
  InitLayer(&OrdersLayers::ORDER_GUI_BASE);
  if (initDone_) {  // a second Init only brings the bars up to date
    SetTopBoxActual();
    return;
  }
  initDone_ = true;
  // Positions here are the style indices SetTopBoxActual compares with, so the order matters and a
  // missing bar keeps its null entry.
  listGUITopBox = {top_wood, top_steam, top_neon};
  for (GUI_TopBox* bar : listGUITopBox) {
    if (!bar) continue;
    bar->eventPressedButton.Subscribe(this, &GUI_MANAGER_BASE::EventPressedButton);
    bar->Init();
  }
  SetTopBoxActual();
}

void GUI_MANAGER_BASE::SetTopBoxActual() {
  Model* m = gui::GameModel();
  // Without a model the first bar is shown.
  const int current = m ? m->GetCurrentIndexStyle() : 0;
  for (int i = 0; i < static_cast<int>(listGUITopBox.size()); ++i)
    if (GUI_TopBox* bar = listGUITopBox[i]) bar->IsVisible(i == current);
}

void GUI_MANAGER_BASE::OpenPage(GUI_MANAGER_BASE* layer, engine::Ref<WindowGUI>& slot, TypeWindow* t) {
  // A page about to be destroyed doesn't count as live, so a new one can replace it at once.
  if (WindowGUI::Live(slot)) return;
  slot.Reset();
  GUILoader* loader = GUILoader::Q();
  if (WindowGUI* w = loader ? loader->GetWindow(t) : nullptr) {
    if (layer) layer->ShowWindow(w);
    slot = w;
  }
}

void GUI_MANAGER_BASE::ClosePage(engine::Ref<WindowGUI>& slot, const TypesWindows& k) {
  WindowGUI* w = WindowGUI::Live(slot);
  // Windows are told apart by the identity of their TypeWindow object, not by its contents.
  if (!w || (w->typeWindow != k.WINDOW_SHOP && w->typeWindow != k.WINDOW_ACHIEV)) return;
  if (GUILoader* loader = GUILoader::Q()) loader->HideWindow(w->typeWindow);
  slot.Reset();
}

void GUI_MANAGER_BASE::ShowWindow(WindowGUI* w) {
  if (!w) return;
  Library::SetParentPrototype(w->node(), area ? area->node() : node());
  // The offsets are relative to the parent, so this follows the reparenting.
  w->SetRect();
}

void GUI_MANAGER_BASE::Hide() {
  if (areaTopBoxCanvasGroup) areaTopBoxCanvasGroup->alpha = 0;
}

void GUI_MANAGER_BASE::OnDestroy() {
  if (!subscribedScreen_) return;
  // The model is looked up again through the registered core, since either may already be gone
  // when the layer is destroyed.
  if (Core* c = Core::Registered(); c && c->Model) c->Model->eventUpdateScreen.UnsubscribeOwner(this);
}

void GUI_MANAGER_BASE::ReadFields(engine::FieldReader& f) {
  GuiLayer::ReadFields(f);
  areaTopBox = f.ComponentRef<engine::RectTransform>("areaTopBox");
  areaTopBoxCanvasGroup = f.ComponentRef<engine::CanvasGroup>("areaTopBoxCanvasGroup");
  area = f.ComponentRef<engine::RectTransform>("area");
  area_bottom_ADS = f.ComponentRef<engine::LayoutElement>("area_bottom_ADS");
  safeArea = f.ComponentRef<engine::LayoutElement>("safeArea");
  top_wood = f.ComponentRef<GUI_TopBox>("top_wood");
  top_steam = f.ComponentRef<GUI_TopBox>("top_steam");
  top_neon = f.ComponentRef<GUI_TopBox>("top_neon");
}
