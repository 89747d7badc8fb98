#pragma once
// The dialog layer: one window at a time over a dimmed screen. A dialog grows from
// nothing while the screen dims, and shrinks away while the dimming clears; each show
// or hide cancels the animation before it.
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "gui/layers/GuiLayer.h"

struct TypeWindow;
class WindowGUI;
namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

class GUI_MANAGER_POPUP : public GuiLayer {
 public:
  // Timings of the show and hide animations (seconds) and the dimming's opacity.
  static constexpr float kDimAlpha = 0.6f;
  static constexpr float kShowDimTime = 0.1f;
  static constexpr float kShowGrowTime = 0.4f;
  static constexpr float kHideDimTime = 0.05f;
  static constexpr float kHideShrinkTime = 0.2f;
  // How far above the middle a dialog sits.
  static constexpr float kDialogLift = 128.0f;

  engine::RectTransform* area = nullptr;
  engine::UIImage* blackScreenImage = nullptr;
  engine::SequencePtr seqShow;
  engine::SequencePtr seqHide;

  void Init();
  // Places the window in the area and plays the show animation.
  void ShowWindow(WindowGUI* w);
  // Plays the hide animation; the layer stops taking input when it ends.
  void HideWindow();
  void Show();
  void Hide();
  // A scene's dialog slot comes with `opened`: a dialog was put into the slot and not
  // closed since (the window itself may have been destroyed by someone else meanwhile;
  // closing still clears the dimmed layer).
  // Closes the dialog a slot holds: the loader drops its window, the layer (when there
  // is one) plays its hide animation, and the slot is emptied. Nothing when the slot
  // holds no dialog and none was opened.
  static void CloseDialog(GUI_MANAGER_POPUP* layer, engine::Ref<WindowGUI>& slot, bool& opened);
  // Opens the loader's window t as the dialog of a slot, shown by the layer when there is
  // one. One dialog at a time: while the slot holds a live dialog the request is dropped.
  // Gives the window opened, or null.
  static WindowGUI* OpenDialog(GUI_MANAGER_POPUP* layer, engine::Ref<WindowGUI>& slot, TypeWindow* t, bool& opened);

  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void StopAnimations();
};
