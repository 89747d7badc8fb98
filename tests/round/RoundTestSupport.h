#pragma once
// Test helpers for whole rounds: a fresh data folder and world with the game's start-up
// objects, the game scene registered and loaded through the scene manager, and the
// player's side scripted through the real input controller (joystick release, side
// touches, button clicks). The table's own reports (ball lost, picture complete) are
// raised on the table's events, as its objects raise them.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "achievements/AchievementsManager.h"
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
#include "engine/io/Template.h"
#include "engine/ui/Text.h"
#include "gui/ButtonCustomNew.h"
#include "gui/ManagerGUI.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "input/InputControl.h"
#include "round/GameManager.h"
#include "round/GameScene.h"
#include "services/WebPages.h"
#include "table/Level.h"
#include "support/GameWorldTest.h"
#include "support/StandInMenu.h"
#include "support/Stepping.h"

namespace round_test {

class RoundTest : public test_support::GameWorldTest {
 protected:
  RoundTest() : GameWorldTest("blotball-round-", "boot") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(AchievementsManager::Q(), nullptr);
    web_pages::SetOpener([this](const std::string& url) { opened.push_back(url); });
    RegisterGameScenes(*world_);
    RegisterStandInMenu(*world_);
  }
  void TearDown() override {
    web_pages::SetOpener({});
    GameWorldTest::TearDown();
  }

  // Sets the model's style and level and loads the game scene; the round has started
  // once this returns (the manager's start ran).
  GameManager* Play(const std::string& style, const std::string& levelName) {
    model().current_style(style);
    model().current_level(levelName);
    EXPECT_TRUE(scenes().LoadScene("GAME_SCENE"));
    Frames(2);
    return manager();
  }

  // The same on a table placed in the scene: the authored table of `tableOf` carries
  // the style and level names, as a table set up in the scene does (for levels whose
  // own table is not authored yet). Replays place it again.
  GameManager* PlayPlaced(const std::string& style, const std::string& levelName, const std::string& tableOf = "1") {
    const std::string path = "styles/" + style + "/levels/LEVEL_" + tableOf;
    scenes().RegisterScene("GAME_SCENE", [path, style, levelName](engine::World& w) {
      GameManager* gm = BuildGameScene(w);
      auto tmpl = engine::Resources::Get().LoadOptional<engine::Template>(path);
      engine::Node* n = tmpl ? engine::Instantiate(tmpl) : nullptr;
      Level* table = n ? n->GetComponent<Level>() : nullptr;
      if (!table) return;
      table->style_name = style;
      table->level_name = levelName;
      gm->level = table;
    });
    EXPECT_TRUE(scenes().LoadScene("GAME_SCENE"));
    Frames(2);
    EXPECT_NE(level(), nullptr);
    return manager();
  }

  // Runs frames until a game scene newer than `old` has started (at most `limit`).
  GameManager* WaitForNewScene(GameManager* old, int limit = 200) {
    engine::Ref<GameManager> oldRef(old);
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      GameManager* now = manager();
      if (!oldRef.Get() && now) {
        Frames(1);
        return manager();
      }
    }
    return nullptr;
  }

  engine::SceneManager& scenes() { return world_->Service<engine::SceneManager>(); }
  GameManager* manager() { return FindGameManager(*world_); }
  Level* level() { return manager() ? manager()->level.Get() : nullptr; }
  InputControl* input() { return manager() ? manager()->inputControl.Get() : nullptr; }
  ValuesIndication* Value(TypeIndicationValue* t) { return model().GetValuesIndication(t); }
  TypesIndication& ind() { return data().typesIndication; }
  TypesScreens& screens() { return data().typesScreens; }
  TypesButtons& buttons() { return data().typesButtons; }
  TypeScreen* screen() { return model().typeScreenCurrent(); }
  int Counter() { return Value(ind().INDICATION_COUNTER_BALL)->GetInt(0); }
  int Score() { return Value(ind().INDICATION_SCORE)->GetInt(0); }
  ValuesIndication* Stars(const std::string& style) {
    if (style == "steam") return Value(ind().INDICATION_LEVELS_STATES_STEAM_STAR);
    if (style == "neon") return Value(ind().INDICATION_LEVELS_STATES_NEON_STAR);
    return Value(ind().INDICATION_LEVELS_STATES_WOOD_STAR);
  }
  ValuesIndication* Locks(const std::string& style) {
    if (style == "steam") return Value(ind().INDICATION_LEVELS_STATES_STEAM);
    if (style == "neon") return Value(ind().INDICATION_LEVELS_STATES_NEON);
    return Value(ind().INDICATION_LEVELS_STATES_WOOD);
  }
  // The ball counter's text on the heads-up display.
  std::string CounterText() {
    auto* main = world_->FindFirst<GUI_MANAGER_MAIN>(true);
    return main && main->count_ball_indication ? main->count_ball_indication->text : std::string("<none>");
  }
  float Achievement(const char* id) { return AchievementsManager::GetLevel(id); }

  // The balls an ordinary round gives (the counter's authored value).
  void SetBallsPerRound(int balls) {
    ValuesIndication* c = Value(ind().INDICATION_COUNTER_BALL);
    c->listIntDefault = {balls};
  }

  // ---- the player ----
  void Launch() { input()->EventJoystick({0, 1}, 0.8f); }
  void Touch(SideScreen side, TouchState state) { input()->EventTouch(side, state); }
  void Click(TypeButton* kind, const std::string& name = "") {
    if (!button_) {
      engine::Node* n = engine::Node::Create("TestButton");
      world_->DontDestroyOnLoad(n);
      button_ = n->AddComponent<ButtonCustomNew>();
    }
    button_->typeButton = kind;
    button_->Name = name;
    input()->ClickButton(button_.Get());
  }

  // ---- the table ----
  void LoseBall() {
    ASSERT_NE(level(), nullptr);
    level()->eventGameOver.Invoke(false);
  }
  void CompletePicture() {
    ASSERT_NE(level(), nullptr);
    level()->eventGameOver.Invoke(true);
  }

  std::vector<std::string> opened;

 private:
  engine::Ref<ButtonCustomNew> button_;
};

}  // namespace round_test
