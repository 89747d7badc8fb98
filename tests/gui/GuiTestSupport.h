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
#include "support/GameWorldTest.h"

namespace gui_test {

class GuiTest : public test_support::GameWorldTest {
 protected:
  GuiTest() : GameWorldTest("blotball-gui-", "Menu", "en") {}
  void SetUp() override {
    RegisterGuiComponents();
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    engine::Screen::Of(*world_).SetSize(1080, 1920);
    engine::Node* c = engine::Node::Create("canvas");
    canvas_ = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::CanvasScaler>();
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

  ValuesIndication* Value(TypeIndicationValue* t) { return model().GetValuesIndication(t); }
  const TypesIndication& ind() { return data().typesIndication; }
  const TypesButtons& buttons() { return data().typesButtons; }
  const TypesScreens& screens() { return data().typesScreens; }
  const TypesWindows& windows() { return data().typesWindows; }
  const TypesStyles& styles() { return data().styles; }

  engine::Canvas* canvas() { return canvas_; }

 private:
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace gui_test
