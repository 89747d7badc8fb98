#pragma once
// The level menu of one style: one button per offered level ("1".."20", "boss"; a level
// marked "close_dev1" gets none), each showing the level's progress picture, and either
// its lock and price or its stars. The buttons are built a few per frame when the menu
// starts; while the menu lives it listens to the style's level states and redraws the
// buttons on every change (a level bought in the menu opens at once). Presses are passed
// on through eventPressedButton.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class ButtonCustomNew;
class ButtonSelectLevel;
struct TypeIndicationValue;
class ValuesIndication;
namespace engine {
class Node;
}

class MenuLevels : public engine::Component {
 public:
  static constexpr const char* kButtonTemplatePrefix = "GUI/GUI_Button_SelectLevel_";

  engine::Node* nodeContent = nullptr;
  std::vector<ButtonCustomNew*> listButtonCustomNews;
  std::vector<ButtonSelectLevel*> listButtonSelectLevels;
  int price_unblock_level = 0;
  int price_unblock_level_boss = 0;
  bool isStartDestroy = false;
  engine::Event<ButtonCustomNew*> eventPressedButton;

  // Builds the buttons, one step per frame.
  engine::Routine InitNewRefactoring();
  void EventPressedButton(ButtonCustomNew* button);
  // Listener of the current style's level states.
  void UpdateLevelsButtons(ValuesIndication* valuesIndication);
  void SetButtonCustomNew(ButtonSelectLevel* item, const std::string& level_state, int count_star);
  engine::Routine SetButtonImageProgress(ButtonCustomNew* buttonCustomNew, std::string style, std::string level);

  // The build routine has made and shown every button.
  bool isBuilt() const { return built_; }

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  // The current style's level states and stars, and its two prices; false for a style
  // other than the three.
  bool TakeStyle(ValuesIndication** states, ValuesIndication** stars);
  ButtonSelectLevel* MakeButton(const std::string& name, int index);
  void ApplyLook(ButtonSelectLevel* item, const std::string& level_state, int count_star, bool isBoss);
  void ButtonDestroyed(ButtonCustomNew* button);

  std::string style_;
  const TypeIndicationValue* subscribed_ = nullptr;
  bool built_ = false;
};
