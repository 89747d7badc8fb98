// A game controller through SDL's own path, with a virtual controller plugged in and out
// while the app runs: it is picked up when plugged in, its B is the Escape key, its
// triggers read as axes, and pulling it out lets go of everything it held.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <map>

#include "engine/app/App.h"
#include "engine/app/ControllerKeys.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "support/DataFolder.h"

using namespace engine;

namespace {

class VirtualController {
 public:
  VirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualController() { Unplug(); }
  bool ok() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  // Sticks -1..1; triggers 0..1, which a joystick axis spans over its whole range.
  void Axis(SDL_GameControllerAxis a, float v) {
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(trigger ? -32768 + v * 65535 : v * 32767));
  }
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(ControllerKeys, BIsEscapeAndNothingElseIsAKey) {
  struct Case {
    Uint32 type;
    Uint8 button;
    Uint32 keyType;  // 0: no key event
  };
  const Case cases[] = {
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, SDL_KEYDOWN},
      {SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B, SDL_KEYUP},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 0},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0},
      {SDL_JOYBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 0},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.cbutton.button = c.button;
    const auto key = KeyEventForController(e);
    ASSERT_EQ(key.has_value(), c.keyType != 0) << c.type << " " << int(c.button);
    if (key) {
      EXPECT_EQ(key->type, c.keyType);
      EXPECT_EQ(key->key.keysym.scancode, SDL_SCANCODE_ESCAPE);
      EXPECT_EQ(key->key.repeat, 0);
    }
  }
}

TEST(ControllerHotPlug, PluggedInWhilePlayingPressedAndPulledOut) {
  test_support::DataFolder data;
  AppOptions o;
  o.headless = true;
  o.frames = 12;
  // The headless window never has the focus; SDL drops controller input without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  App app(o);
  ASSERT_TRUE(app.Init());
  std::unique_ptr<VirtualController> pad;
  // What each frame saw, after its events were handled.
  struct Seen {
    int controllers;
    bool escape, a, shoulder;
    float trigger;
  };
  std::vector<Seen> seen;
  const std::map<int, std::function<void()>> script{
      {1, [&] { pad = std::make_unique<VirtualController>(); }},
      {3,
       [&] {
         pad->Button(SDL_CONTROLLER_BUTTON_B, true);
         pad->Button(SDL_CONTROLLER_BUTTON_A, true);
         pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.75f);
       }},
      {5, [&] { pad->Button(SDL_CONTROLLER_BUTTON_B, false); }},
      {7, [&] { pad->Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true); }},
      {9, [&] { pad->Unplug(); }},
  };
  app.afterFrame = [&](App& a) {
    Input& in = Input::Of(a.world());
    seen.push_back({in.controllerCount(), in.GetKey(SDL_SCANCODE_ESCAPE), in.GetButton(SDL_CONTROLLER_BUTTON_A),
                    in.GetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), in.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)});
    if (auto it = script.find(static_cast<int>(seen.size())); it != script.end()) it->second();
  };
  ASSERT_EQ(app.Run(), 0);
  ASSERT_TRUE(pad);
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(seen[0].controllers, 0);
  EXPECT_EQ(seen[1].controllers, 1) << "picked up while running";
  EXPECT_TRUE(seen[3].escape) << "B stands for Escape";
  EXPECT_TRUE(seen[3].a);
  EXPECT_NEAR(seen[3].trigger, 0.75f, 0.01f);
  EXPECT_FALSE(seen[5].escape);
  EXPECT_TRUE(seen[5].a);
  EXPECT_TRUE(seen[7].shoulder);
  EXPECT_EQ(seen[9].controllers, 0) << "pulled out";
  EXPECT_FALSE(seen[9].a) << "what it held is let go";
  EXPECT_FALSE(seen[9].shoulder);
  EXPECT_EQ(seen[9].trigger, 0.0f);
}

}  // namespace
