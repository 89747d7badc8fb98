#pragma once
// The game scene's GUI controller: owns the four GUI layers (backdrop, heads-up display,
// base with the top bars and full-screen window, dialogs), opens windows by type into
// the base or the dialog slot, forwards every button press of the scene to the input
// controller, and drives the heads-up display and the boss level's one-touch hint.
// Nothing works until the round controller calls Init.
#include "core/TypeAssets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"

class ButtonCustomNew;
class GUI_MANAGER_BACKGROUND;
class GUI_MANAGER_BASE;
class GUI_MANAGER_MAIN;
class GUI_MANAGER_POPUP;
class InputControl;
class WindowGUI;
namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Node;
class RectTransform;
}  // namespace engine

class ManagerGUI : public engine::Component {
 public:
  // The one-touch hint's pulse: up to full opacity, down to half, each this long.
  static constexpr float kOneTapPulse = 0.4f;
  static constexpr float kOneTapLow = 0.5f;
  // The authored game-scene GUI: the controller with its four layers.
  static constexpr const char* kTemplate = "GUI/GUI_ManagerGUI";

  // Builds the authored GUI as a root of the active scene, drawn over what camera sees
  // (null: the main camera). Null, with one error line, when the template is missing.
  static ManagerGUI* Create(engine::Camera* camera = nullptr);

  engine::Ref<InputControl> inputControl;  // found in the scene when not set
  GUI_MANAGER_BACKGROUND* gui_manager_background = nullptr;
  GUI_MANAGER_MAIN* gui_manager_main = nullptr;
  GUI_MANAGER_BASE* gui_manager_base = nullptr;
  GUI_MANAGER_POPUP* gui_manager_popup = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::RectTransform* rc = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* canvasScaler = nullptr;
  engine::Component* graphicRaycaster = nullptr;  // pointer routing is the UI's own
  engine::Node* textOneTap = nullptr;
  engine::Event<ButtonCustomNew*> eventClickButtonCustom;
  engine::Ref<WindowGUI> first_window;   // base slot: shop or achievements
  engine::Ref<WindowGUI> second_window;  // dialog slot

  void Init();
  void ActionOnEventPressedButton(ButtonCustomNew* b) { ClickButton(b); }
  void ClickButton(ButtonCustomNew* b) { eventClickButtonCustom.Invoke(b); }
  // Opens the window of type t by the scene's table of layers and slots.
  void OpenWindow(TypeWindow* t);
  void SetTutorHand(bool isShow, engine::Vec2 pull = {0, -1.5f});
  void SetIndicationSteamTimes(bool isShow);
  void SetIndicationCountBall(bool isShow, int count = 3);
  void Show();
  void Hide();
  // Switches the boss level's pulsing one-touch hint on or off.
  void OneTap(bool value);
  void Model_eventUpdateScreen(TypeScreen*) {}
  // The player's back (Escape, Backspace, the system back key): the open dialog's
  // dismiss button is clicked, else a back press goes the way of every press, to the
  // input controller and the round (which leaves the shop, the round or the result).
  void Back();

  // How the scaler follows a screen so that the whole 1080 × 1920 layout fits: by width
  // on screens as narrow as 9 : 16 or narrower, by height on wider ones.
  static float FitMatch(float screenWidth, float screenHeight);

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void CloseDialog();
  engine::CanvasGroup* OneTapGroup() const;
  ButtonCustomNew* BackButton();
  engine::Ref<ButtonCustomNew> backButton_;  // stands for the back arrow on a back key
  engine::SequencePtr seqOneTap_;            // the first pulse, or the fade-out
  engine::SequencePtr seqOneTapPulse_;       // the repeating pulse after the first
  bool initDone_ = false;
  bool dialogRecorded_ = false;  // the dialog slot's "opened" (see GUI_MANAGER_POPUP)
};
