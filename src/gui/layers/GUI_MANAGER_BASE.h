#pragma once
// The base layer: the three top bars (one per style, only the current style's shown)
// and the full-screen window of the scene (shop or achievements), with a band at the
// bottom kept free for the banner advertisement. Relays the bars' button presses.
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gui/layers/GuiLayer.h"

struct TypesWindows;
class ButtonCustomNew;
class GUI_TopBox;
class WindowGUI;
namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

class GUI_MANAGER_BASE : public GuiLayer {
 public:
  engine::RectTransform* areaTopBox = nullptr;
  engine::CanvasGroup* areaTopBoxCanvasGroup = nullptr;
  engine::RectTransform* area = nullptr;
  engine::LayoutElement* area_bottom_ADS = nullptr;
  engine::LayoutElement* safeArea = nullptr;
  std::vector<GUI_TopBox*> listGUITopBox;
  GUI_TopBox* top_wood = nullptr;
  GUI_TopBox* top_steam = nullptr;
  GUI_TopBox* top_neon = nullptr;
  engine::Event<ButtonCustomNew*> eventPressedButton;

  // Drawing order, the three bars listened to and set up, the current style's shown.
  void Init();
  // Shows the bar at the current style's position in the style list, hides the others.
  void SetTopBoxActual();
  // Places a window over the whole area.
  void ShowWindow(WindowGUI* w);
  // Opens the loader's page t (the shop or the achievements) into an empty slot, shown by
  // the layer when there is one; a slot that holds a live page keeps it.
  static void OpenPage(GUI_MANAGER_BASE* layer, engine::Ref<WindowGUI>& slot, TypeWindow* t);
  // Gives the shop or the achievements page in a slot back to the loader and empties the
  // slot; any other window stays.
  static void ClosePage(engine::Ref<WindowGUI>& slot, const TypesWindows& k);
  void Show() {}
  void Hide();
  void HideWindow() {}
  void EventPressedButton(ButtonCustomNew* b) { eventPressedButton.Invoke(b); }
  void Model_eventUpdateScreen(TypeScreen*) {}

  // Height of the advertising band: 9 % of the screen height in units of a layout
  // 1242 units wide.
  static float AdsBandHeight(float screenWidth, float screenHeight);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool subscribedScreen_ = false;
  bool initDone_ = false;
};
