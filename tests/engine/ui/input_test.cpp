/*
 * Feeds hand-built SDL events to a world's Input and checks the state it then reports for keys,
 * controller buttons, pointers and quitting. Events take effect as soon as they are handled. A
 * world tick ends the frame: it clears the pressed and released marks but leaves held state alone.
 * Pointer changes also go into a queue that stays until a caller takes it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    world.CreateScene("input");
    // Round numbers keep the finger sums simple: 0.25 across is 250, 0.5 down is 1000.
    Screen::Of(world).SetSize(1000, 2000);
  }
  Input& input() { return Input::Of(world); }

  // The type alone says whether the key goes down or up; the event's own state field stays zero,
  // so Input has to go by the type.
  void Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    input().HandleEvent(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, while mouse positions are whole
  // coordinates.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input().HandleEvent(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events use different members of SDL's event union, so each must be filled
    // through its own.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    input().HandleEvent(e);
  }

  World world;
};

TEST_F(InputTest, KeysAreHeldPressedAndReleasedPerFrame) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  EXPECT_TRUE(input().GetKey(SDL_SCANCODE_LEFT));
  EXPECT_TRUE(input().GetKeyDown(SDL_SCANCODE_LEFT));
  world.Tick(1.0 / 60);
  EXPECT_TRUE(input().GetKey(SDL_SCANCODE_LEFT));
  EXPECT_FALSE(input().GetKeyDown(SDL_SCANCODE_LEFT)) << "pressed only in its own frame";

  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, /*repeat=*/1);
  // The key is still held from the first press, so a repeat must not set the pressed mark again.
  EXPECT_FALSE(input().GetKeyDown(SDL_SCANCODE_LEFT)) << "key repeat is no new press";

  Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  EXPECT_FALSE(input().GetKey(SDL_SCANCODE_LEFT));
  EXPECT_TRUE(input().GetKeyUp(SDL_SCANCODE_LEFT));
  world.Tick(1.0 / 60);
  EXPECT_FALSE(input().GetKeyUp(SDL_SCANCODE_LEFT));

  // A tap inside one frame still counts as pressed and released in it.
  input().InjectKeyDown(SDL_SCANCODE_SPACE);
  input().InjectKeyUp(SDL_SCANCODE_SPACE);
  // No tick has run since the press, so both marks are still set while the held state is already
  // off.
  EXPECT_TRUE(input().GetKeyDown(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(input().GetKeyUp(SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input().GetKey(SDL_SCANCODE_SPACE));
  // An out-of-range scancode has to read as not held instead of indexing outside the key state.
  EXPECT_FALSE(input().GetKey(static_cast<SDL_Scancode>(-5)));
}

TEST_F(InputTest, ControllerButtonsFollowTheirEvents) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 7;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  input().HandleEvent(e);
  EXPECT_TRUE(input().GetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_TRUE(input().GetButtonDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_FALSE(input().GetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  world.Tick(1.0 / 60);
  EXPECT_FALSE(input().GetButtonDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));

  // Pulling the controller out releases what it held.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The same id as in the press ties the held button to this controller. No button-up event is
  // sent, so the release must come from the removal itself.
  removed.cdevice.which = 7;
  input().HandleEvent(removed);
  EXPECT_FALSE(input().GetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_TRUE(input().GetButtonUp(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
}

TEST_F(InputTest, FingersBecomePointersFromOneUpAndTheMouseIsPointerZero) {
  Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
  EXPECT_TRUE(input().IsPointerDown(1));
  EXPECT_TRUE(input().IsPointerDown(2));
  EXPECT_EQ(input().PointerPosition(1), Vec2(250, 1000));
  EXPECT_EQ(input().PointerPosition(2), Vec2(750, 1000));

  Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
  // Lifting finger 1001 freed pointer 1, while finger 2002 keeps pointer 2. SDL's finger ids are
  // only keys for finding the pointer.
  Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f);  // takes the lowest free id again
  EXPECT_EQ(input().PointerPosition(1), Vec2(100, 200));
  Finger(SDL_FINGERMOTION, 2002, 0.5f, 0.25f);
  EXPECT_EQ(input().PointerPosition(2), Vec2(500, 500));

  // Mouse events SDL makes up from touches are not a second pointer.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_FALSE(input().IsPointerDown(0));
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  Mouse(SDL_MOUSEMOTION, 35, 45);
  EXPECT_TRUE(input().IsPointerDown(0));
  EXPECT_EQ(input().mousePosition(), Vec2(35, 45));
  Mouse(SDL_MOUSEBUTTONUP, 35, 45);
  EXPECT_FALSE(input().IsPointerDown(0));

  const auto q = input().TakePointerEvents();
  // Eight events: two finger downs, an up, another down, a finger move, then the mouse's down,
  // move and up. The mouse press made from a touch isn't queued, so index 5 is the real mouse
  // press.
  ASSERT_EQ(q.size(), 8u);
  EXPECT_EQ(q[0].action, PointerAction::Down);
  EXPECT_EQ(q[0].pointerId, 1);
  EXPECT_EQ(q[2].action, PointerAction::Up);
  EXPECT_EQ(q[2].pointerId, 1);
  EXPECT_EQ(q[5].pointerId, 0);
  // Taking the events empties the queue, so a second call finds nothing.
  EXPECT_TRUE(input().TakePointerEvents().empty());

  // An up for a finger never seen is ignored.
  Finger(SDL_FINGERUP, 999, 0.5f, 0.5f);
  EXPECT_TRUE(input().TakePointerEvents().empty());
}

TEST_F(InputTest, LosingTheWindowFocusReleasesHeldKeys) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_Z);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input().HandleEvent(e);
  // The key-up may go to another window once focus is lost, and without this release the key would
  // stay held.
  EXPECT_FALSE(input().GetKey(SDL_SCANCODE_Z));
  EXPECT_TRUE(input().GetKeyUp(SDL_SCANCODE_Z));
}

TEST_F(InputTest, QuitIsRemembered) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  input().HandleEvent(e);
  EXPECT_TRUE(input().quitRequested());
}

}  // namespace
