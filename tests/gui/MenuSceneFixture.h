#pragma once
// The menu scene loaded through the scene manager, as the app opens it, over a fresh
// data folder; the game scene is registered too, so starting a level really loads it.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "achievements/AchievementsManager.h"
#include "content/ObjectLoader.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GuiComponents.h"
#include "support/GameWorldTest.h"
#include "gui/WindowGUI.h"
#include "gui/menu/GUIMenu.h"
#include "gui/menu/MenuScene.h"
#include "round/GameManager.h"
#include "round/GameScene.h"
#include "services/WebPages.h"
#include "support/Stepping.h"

namespace gui_test {

class MenuSceneTest : public test_support::GameWorldTest {
 protected:
  MenuSceneTest() : GameWorldTest("blotball-menu-", "boot", "en") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    engine::Screen::Of(*world_).SetSize(1080, 1920);
    ASSERT_NE(AchievementsManager::Q(), nullptr);
    web_pages::SetOpener([this](const std::string& url) { opened.push_back(url); });
    RegisterMenuScene(*world_);
    RegisterGameScenes(*world_);
  }
  void TearDown() override {
    web_pages::SetOpener({});
    GameWorldTest::TearDown();
  }

  // Loads the menu scene and runs frames until its start-up has finished.
  GUIMenu* OpenMenu(int limit = 2000) {
    EXPECT_TRUE(scenes().LoadScene("Menu"));
    for (int i = 0; i < limit; ++i) {
      GUIMenu* m = menu();
      if (m && m->isInitDone()) return m;
      Frames(1);
    }
    ADD_FAILURE() << "the menu did not finish its start-up";
    return menu();
  }
  // Waits out the style change (presses are ignored meanwhile).
  void Settle() {
    for (int i = 0; i < 100 && menu() && menu()->isBlockButtons; ++i) Frames(1);
  }
  // A press of a button with this name and kind, through the controller's handler.
  void PressNamed(const std::string& name, TypeButton* kind = nullptr) {
    engine::Node* n = engine::Node::Create("press_" + name);
    auto* b = n->AddComponent<ButtonCustomNew>();
    b->Name = name;
    b->typeButton = kind;
    menu()->ActionOnEventPressedButton(b);
    n->Destroy();
  }
  // A real button of the menu scene with this name (a style card, a level button).
  ButtonCustomNew* Button(const std::string& name) {
    for (ButtonCustomNew* b : world_->FindAll<ButtonCustomNew>())
      if (b->Name == name && !b->node()->IsDestroyPending()) return b;
    return nullptr;
  }
  // Where the level menu has made no level buttons, stand-ins wired to the controller
  // take their place (named as the level menu names its buttons).
  void EnsureLevelButtons() {
    GUIMenu* m = menu();
    if (!m || !m->isInitDone() || screen() != screens().SCREEN_SELECT_LEVELS || Button("1")) return;
    for (int k = 0; k <= 20; ++k) {
      auto* b = engine::Node::Create("level", m->areaContent_menuLevels->node())->AddComponent<ButtonCustomNew>();
      b->Name = k == 20 ? std::string("boss") : std::to_string(k + 1);
      b->eventPressed.Subscribe(m, &GUIMenu::ActionOnEventPressedButton);
      b->IsVisible(true);
    }
  }
  // A key pressed and let go through the engine's input, a frame each.
  void PressKey(SDL_Scancode k) {
    engine::Input& in = engine::Input::Of(*world_);
    in.InjectKeyDown(k);
    Frames(1);
    in.InjectKeyUp(k);
    Frames(1);
  }
  void SetCoins(int c) {
    model().Coin(-model().Coin());
    model().Coin(c);
  }
  void SetCrystals(int c) {
    model().Crystal(-model().Crystal());
    model().Crystal(c);
  }
  ValuesIndication* Locks(const std::string& style) {
    const TypesIndication& t = data().typesIndication;
    if (style == "steam") return Value(t.INDICATION_LEVELS_STATES_STEAM);
    if (style == "neon") return Value(t.INDICATION_LEVELS_STATES_NEON);
    return Value(t.INDICATION_LEVELS_STATES_WOOD);
  }
  TypeWindow* Dialog() {
    WindowGUI* w = menu() ? menu()->second_window.Get() : nullptr;
    return w && !w->node()->IsDestroyPending() ? w->typeWindow : nullptr;
  }

  engine::SceneManager& scenes() { return world_->Service<engine::SceneManager>(); }
  GUIMenu* menu() { return world_->FindFirst<GUIMenu>(); }
  ValuesIndication* Value(TypeIndicationValue* t) { return model().GetValuesIndication(t); }
  const TypesScreens& screens() { return data().typesScreens; }
  const TypesWindows& windows() { return data().typesWindows; }
  const TypesButtons& buttons() { return data().typesButtons; }
  TypeScreen* screen() { return model().typeScreenCurrent(); }

  std::vector<std::string> opened;
};

}  // namespace gui_test
