#pragma once
// The scene-independent GUI factory: builds windows, buttons, in-game menu buttons and
// top bars from the GUI resources by their naming scheme, keeps the windows and menu
// buttons it built (a destroyed one counts as absent) and relays every press of what it
// built through eventPressedButton.
//
//   window of type T           "GUI/GUI_Window_" + T.text
//   button of kind K           "GUI/GUI_Button_" + K.text
//   in-game menu button        "GUI/GUI_PlayMenu_" + style + "_" + K.text
//   top bar of a style         "GUI/GUI_TopBox_" + style
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"

class ButtonCustomNew;
class ButtonGameMenu;
class ButtonStyleSwitch;
class GUI_TopBox;
class WindowGUI;

class GUILoader : public Singleton<GUILoader> {
 public:
  std::string STR_GUI = "GUI/";
  std::map<std::string, engine::Ref<GUI_TopBox>> listGUI_TopBox;
  engine::Event<ButtonCustomNew*> eventPressedButton;
  std::vector<engine::Ref<WindowGUI>> listGUIWindow;
  std::vector<engine::Ref<ButtonGameMenu>> listButtonGameMenu;

  WindowGUI* GetWindow(TypeWindow* t);
  void HideWindow(TypeWindow* t);
  ButtonGameMenu* GetMenuGameButton(TypeButton* k);
  ButtonCustomNew* GetButton(TypeButton* k);
  ButtonStyleSwitch* GetButtonStyleSwitch(TypeButton* k);
  void Button_removeEvents(ButtonCustomNew* b);
  GUI_TopBox* Load_GUI_TopBox(const std::string& style);
  void TopBox_eventDestroy(GUI_TopBox* t);
  engine::SequencePtr GUI_TopBox_Show(const std::string& style, engine::Node* parent, bool isFast = true);
  void EventPressedButton(ButtonCustomNew* b) { eventPressedButton.Invoke(b); }

  // Resource names of the scheme (with the folder).
  std::string WindowPath(const TypeWindow& t) const { return STR_GUI + "GUI_Window_" + t._text; }
  std::string ButtonPath(const TypeButton& k) const { return STR_GUI + "GUI_Button_" + k._text; }
  std::string MenuButtonPath(const std::string& style, const TypeButton& k) const {
    return STR_GUI + "GUI_PlayMenu_" + style + "_" + k._text;
  }
  std::string TopBoxPath(const std::string& style) const { return STR_GUI + "GUI_TopBox_" + style; }

 private:
  // Builds a resource's object with no parent; null (logged) when it is missing.
  engine::Node* Build(const std::string& path);
  WindowGUI* FindWindow(TypeWindow* t) const;
  // The resource's object and its component T; null when either is missing (the missing
  // component logged as "<path> has <missing>" and the object dropped).
  template <typename T>
  T* BuildWith(const std::string& path, const char* missing);
  // The same for a button, whose presses then reach this loader.
  template <typename T>
  T* BuildButton(const std::string& path, const char* missing);
  template <typename T>
  T* BuildButton(TypeButton* k);
};
