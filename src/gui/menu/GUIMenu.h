#pragma once
// The menu scene's controller: starts the game's core when the app opens, shows the
// loading overlay while the levels' progress pictures load, then shows the style menu
// (fresh start) or the current style's level menu (back from a level). Owns the menu's
// base and popup layers and their two window slots, and decides what every button of
// the menu scene does: styles, levels and their unlocking, balls, exchanges, the shop
// and achievements windows, sound, rating, links and rewarded videos. Starting a level
// loads the game scene behind the progress overlay.
#include <memory>
#include <string>
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class ButtonCustomNew;
class ButtonStyleSwitch;
class DataGameDefines;
class GUI_Loader;
class GUI_MANAGER_BASE;
class GUI_MANAGER_POPUP;
class GUI_TopBox;
class MenuLevels;
class MenuStyles;
class Model;
class ValuesIndication;
class WindowGUI;
namespace engine {
class CanvasGroup;
class LayoutElement;
class Node;
class RectTransform;
class Template;
class UIImage;
}  // namespace engine

class GUIMenu : public engine::Component {
 public:
  // Height of the top-bar band in layout units.
  static constexpr float kTopBoxBandHeight = 99.13043f;
  // Resource names of the two menus.
  static constexpr const char* kStyleMenuTemplate = "GUI/GUI_MenuStyles";
  static constexpr const char* kLevelMenuTemplate = "GUI/GUI_MenuLevels";

  ButtonStyleSwitch* buttonLeftStyle = nullptr;
  ButtonStyleSwitch* buttonRightStyle = nullptr;
  ButtonStyleSwitch* buttonCenterStyle = nullptr;
  engine::CanvasGroup* cg_CONTENT = nullptr;
  GUI_MANAGER_POPUP* gui_manager_popup = nullptr;
  GUI_MANAGER_BASE* gui_manager_base = nullptr;
  GUI_Loader* gui_Loader = nullptr;
  engine::LayoutElement* areaTopBox_menuLevels = nullptr;
  engine::RectTransform* areaContent_menuLevels = nullptr;
  engine::LayoutElement* areaBottomADS_menuLevels = nullptr;
  std::shared_ptr<engine::Template> menuStylesTemplate;
  std::shared_ptr<engine::Template> menuLevelsTemplate;
  engine::UIImage* back = nullptr;
  std::shared_ptr<engine::Sprite> spriteBack_wood;
  std::shared_ptr<engine::Sprite> spriteBack_steam;
  std::shared_ptr<engine::Sprite> spriteBack_neon;
  std::shared_ptr<engine::Sprite> spriteBack_selectStyle;
  engine::RectTransform* area_styles_button = nullptr;
  engine::Ref<MenuStyles> menuStyles;
  engine::Ref<MenuLevels> menuLevels;
  bool isBlockButtons = false;
  std::vector<GUI_TopBox*> listGUITopBox;
  std::string currentLevelButton;
  int CURSOR_SHOP_ITEM_BALL_INT = 0;
  std::string CURSOR_SHOP_ITEM_BALL_STR;
  engine::Ref<WindowGUI> first_window;   // base slot: shop or achievements
  engine::Ref<WindowGUI> second_window;  // popup slot: one dialog

  // ---- routines ----
  engine::Routine Init();
  engine::Routine UpdateLoader();
  engine::Routine SetStyle(std::string style);
  engine::Routine LoadNewLevel();

  void LoadMenuStyle();
  void UnloadMenuStyle();
  void UnloadMenuLevels();
  void LoadSceneGame();
  void Model_eventUpdateScreen(TypeScreen* s) { SwitchButtons(s); }
  void SwitchButtons(TypeScreen* s);
  void SetBack(bool isBackShopAchive);
  bool IsVisibleContentent() const { return _isVisibleContentent; }
  void IsVisibleContentent(bool value);
  void SetVisibleButtonsStyle(bool isVisible);
  void SetButtonStyleSwitch(ButtonStyleSwitch* b);
  void OpenWindow(TypeWindow* t);
  void TO_SELECT_WINDOW();
  void TO_SHOP();
  void ActionOnEventPressedButton(ButtonCustomNew* b);
  // The player's back (Escape, Backspace, the system back key): the open dialog's
  // dismiss button is clicked; else the shop and achievements return to the level menu
  // and the level menu to the style menu, as their back arrows do.
  void Back();

  // The menu's start-up has run to its end (the top bars listen, the menus are shown).
  bool isInitDone() const { return initDone_; }
  // The background load of the game scene has been asked for.
  bool isLoadingGame() const { return loadingGame_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void CloseDialog();
  void PressKind(TypeButton* kind);
  void ScreenAndWindow(TypeScreen* s, TypeWindow* w);
  void GoBack();
  void PressShopBall(ButtonCustomNew* b);
  void PressUnlock();
  void PressLevel(ButtonCustomNew* b);
  // An open level is played: the ball counter set for it, the game scene loaded.
  void PlayLevel(Model& m, DataGameDefines& d, const std::string& level);
  // A locked level offers its unlock when the player can pay, else the crystal exchange
  // (a level) or the note that crystals are missing (the boss), else that coins are.
  void OfferLockedLevel(Model& m, DataGameDefines& d, const std::string& level);
  void MarkRated();
  void AskInterstitial();
  void PlaceContent(engine::Node* menu);
  ValuesIndication* LevelStates() const;
  engine::Node* MakeMenu(const std::shared_ptr<engine::Template>& t, const char* path);

  bool _isVisibleContentent = false;
  bool initDone_ = false;
  bool loadingGame_ = false;
  bool dialogRecorded_ = false;  // the dialog slot's "opened" (see GUI_MANAGER_POPUP)
  engine::Ref<engine::Node> styleMenuNode_;
  engine::Ref<engine::Node> levelMenuNode_;
  engine::Ref<ButtonCustomNew> backButton_;  // stands for a back arrow on a back key
};
