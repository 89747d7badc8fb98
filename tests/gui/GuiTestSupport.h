#pragma once
// Test helpers for the GUI: a fresh data folder and world with the game's core started,
// a 1080 × 1920 screen with a scaled root canvas, the GUI components registered, and
// frame stepping for animations.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "gui/GuiComponents.h"
#include "support/DataFolder.h"

namespace gui_test {

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder_ = std::make_unique<test_support::DataFolder>("blotball-gui-");
    ASSERT_TRUE(dataFolder_->ok());
    setenv("BLOTBALL_LANG", "en", 1);
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    RegisterGuiComponents();
    world_ = std::make_unique<engine::World>();
    world_->CreateScene("Menu");
    engine::Screen::Of(*world_).SetSize(1080, 1920);
    Core::Q();
    engine::Node* c = engine::Node::Create("canvas");
    canvas_ = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::CanvasScaler>();
  }
  void TearDown() override {
    world_.reset();
    unsetenv("BLOTBALL_LANG");
    dataFolder_.reset();
  }

  // Runs frames of dt seconds for about the given time.
  void Run(double seconds, double dt = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += dt) world_->Tick(dt);
  }
  void Frame() { world_->Tick(0.02); }

  // A GUI resource built under the canvas (started by the next frame).
  engine::Node* Build(const std::string& path) {
    auto t = engine::Resources::Get().Load<engine::Template>(path);
    return t ? t->Instantiate(canvas_->node()) : nullptr;
  }

  Model& model() { return *Core::Q()->Model; }
  DataGameDefines& data() { return *Core::Q()->Data; }
  ValuesIndication* Value(TypeIndicationValue* t) { return model().GetValuesIndication(t); }
  const TypesIndication& ind() { return data().typesIndication; }
  const TypesButtons& buttons() { return data().typesButtons; }
  const TypesScreens& screens() { return data().typesScreens; }
  const TypesWindows& windows() { return data().typesWindows; }
  const TypesStyles& styles() { return data().styles; }

  engine::World& world() { return *world_; }
  engine::Canvas* canvas() { return canvas_; }

 private:
  std::unique_ptr<test_support::DataFolder> dataFolder_;
  std::unique_ptr<engine::World> world_;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace gui_test
