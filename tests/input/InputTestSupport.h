#pragma once
// A game world (fresh save data, the game's assets) with a 1080 × 1920 screen, one
// overlay canvas holding the input controller as the game scene builds it, and a log
// of what the controller reports.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "input/InputControl.h"
#include "input/InputControlBuilder.h"
#include "input/Joystick.h"
#include "input/Touch.h"
#include "support/Stepping.h"

namespace input_test {

struct Launch {
  engine::Vec2 direction;
  float ratio;
};

// "R+" / "L-": a side reported held (TouchIn) or free (TouchOut).
inline std::string Code(SideScreen side, TouchState state) {
  std::string s = side == SideScreen::Left ? "L" : side == SideScreen::Right ? "R" : "N";
  return s + (state == TouchState::TouchIn ? "+" : "-");
}

class InputTest : public core_test::CoreTest {
 protected:
  static constexpr float kWidth = 1080, kHeight = 1920;

  void SetUp() override {
    core_test::CoreTest::SetUp();
    engine::Screen::Of(world()).SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    canvasNode = engine::Node::Create("GUI");
    canvasNode->AddComponent<engine::Canvas>();
    control = Build();
    Frame();  // starts
    touches.clear();
  }

  // A controller whose reports go to this test's logs.
  InputControl* Build() {
    InputControl* c = BuildInputControl(canvasNode);
    c->eventTouch.Subscribe([this](SideScreen s, TouchState t) { touches.push_back(Code(s, t)); });
    c->eventJoystick.Subscribe([this](engine::Vec2 d, float r) { launches.push_back({d, r}); });
    c->eventJoystickStartAnimation.Subscribe([this] { ++pressAnimations; });
    return c;
  }

  Joystick& joystick() { return *control->joystick.Get(); }
  Touch& touch() { return *control->touch.Get(); }

  void Frame(double dt = 0.02) { world().Tick(dt); }
  void Frames(int n, double dt = 0.02) { test_support::Frames(world(), n, dt); }

  // Real pointer notifications through the engine's routing, handled at once.
  engine::Input& input() { return engine::Input::Of(world()); }
  void Down(int id, engine::Vec2 px) {
    input().InjectPointerDown(id, px);
    engine::EventSystem::Of(world()).Process();
  }
  void Move(int id, engine::Vec2 px) {
    input().InjectPointerMove(id, px);
    engine::EventSystem::Of(world()).Process();
  }
  void Up(int id, engine::Vec2 px) {
    input().InjectPointerUp(id, px);
    engine::EventSystem::Of(world()).Process();
  }
  // Keys and controller buttons are read by the next frame.
  void KeyDown(SDL_Scancode k) {
    input().InjectKeyDown(k);
    Frame();
  }
  void KeyUp(SDL_Scancode k) {
    input().InjectKeyUp(k);
    Frame();
  }

  // The side's last reported state ("" when never reported).
  std::string Last(SideScreen side) const {
    const std::string prefix = side == SideScreen::Left ? "L" : "R";
    for (auto it = touches.rbegin(); it != touches.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return *it;
    return "";
  }

  void PlayState() {
    control->state(TypeStateInput::StartBall);
    control->state(TypeStateInput::PlayGame);
    touches.clear();
  }

  engine::Node* canvasNode = nullptr;
  InputControl* control = nullptr;
  std::vector<std::string> touches;
  std::vector<Launch> launches;
  int pressAnimations = 0;
};

}  // namespace input_test
