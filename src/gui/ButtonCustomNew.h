#pragma once
// The GUI button: shrinks its scale node while held, reports clicks of an enabled
// button through eventPressed with itself (its kind and Name tell what was pressed),
// shows the icons of one style, and, for the rewarded-video pair, shows the video
// button or its placeholder by the video cooldown.
#include <string>
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "gui/ItemGUI.h"
#include "gui/ValueListeners.h"

class ValuesIndication;
class GUIIconStateThree;
class ButtonCustomNewBack;
namespace engine {
class RectTransform;
class UIImage;
class Text;
}  // namespace engine

enum class SidePosition { None = 0, Left = 1, Right = 2 };

class ButtonCustomNew : public ItemGUI, public engine::PointerHandler {
 public:
  TypeButton* typeButton = nullptr;
  TypeStyle* typeStyle = nullptr;
  std::string Name;
  engine::RectTransform* nodeScale = nullptr;
  float value_scale = 0.97f;
  std::vector<engine::UIImage*> listImage;
  engine::Text* buttonLabel = nullptr;
  SidePosition sidePosition = SidePosition::None;
  std::vector<GUIIconStateThree*> listGUIIconStateThree;
  std::vector<ButtonCustomNewBack*> listBack;
  engine::UIImage* Image = nullptr;
  bool _IsDisable = false;
  bool _IsActiveButton = false;
  bool _isPressed = false;
  engine::Event<ButtonCustomNew*> eventDestroy;
  engine::Event<ButtonCustomNew*> eventPressed;

  void Init() override { ItemGUI::Init(); }
  void IsVisible(bool value) override { ItemGUI::IsVisible(value); }
  bool IsVisible() const override { return ItemGUI::IsVisible(); }

  void UpdateValueIndication_TIMER_ADS(ValuesIndication* v);
  bool IsDisable() const { return _IsDisable; }
  void IsDisable(bool value);
  bool IsPressed() const { return _isPressed; }
  void IsPressed(bool value);
  bool IsActiveButton() const { return _IsActiveButton; }
  void IsActiveButton(bool value) { _IsActiveButton = value; }
  void EventClick();
  void SetStyle(TypeStyle* s);

  void OnPointerDown(engine::PointerEvent&) override { IsPressed(true); }
  void OnPointerUp(engine::PointerEvent&) override { IsPressed(false); }
  void OnPointerClick(engine::PointerEvent&) override { EventClick(); }
  unsigned pointerEvents() const override;

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 protected:
  // Reads the button's own fields (subclasses call it from their ReadFields).
  void ReadButtonFields(engine::FieldReader& f);
  bool IsVideoButton() const;
  void ScaleTo(float scale);

 private:
  gui::ValueListeners videoListeners_;  // the video cooldown of a video button
};
