// The player's hands on the real game scene, from the pointer and the keys through the
// input controller and the round to the table: a pull on the joystick launches the ball
// the other way, and a side key or a finger on a screen half holds that side's flipper
// until it is let go.
#include <cmath>
#include <ostream>
#include <string>

#include <SDL.h>

#include "RoundTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "table/ball/BallController.h"
#include "table/flippers/FlipperZone.h"
#include "support/ParamName.h"

namespace round_test {
namespace {

class PlayerInput : public RoundTest {
 protected:
  engine::Input& in() { return engine::Input::Of(world()); }
  engine::Vec2 screen() { return engine::Screen::Of(world()).size(); }
  // Where the ball's start point is on the screen.
  engine::Vec2 StartPixel() {
    engine::Camera* cam = engine::Camera::Main(world());
    EXPECT_NE(cam, nullptr);
    if (!cam) return {0, 0};
    const engine::Vec2 s = screen();
    return cam->WorldToScreen(model().pointStartBall, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // A press on the start point, a drag to `offset` pixels from it, a release.
  void Pull(engine::Vec2 offset) {
    const engine::Vec2 from = StartPixel(), to = from + offset;
    in().InjectPointerDown(1, from);
    Frames(1);
    in().InjectPointerMove(1, to);
    Frames(1);
    in().InjectPointerUp(1, to);
    Frames(3);
  }
};

TEST_F(PlayerInput, APullOnTheJoystickLaunchesTheBallTheOtherWay) {
  SetBallsPerRound(3);
  Play("wood", "1");
  ASSERT_NE(level(), nullptr);
  BallController* ball = level()->ballController.Get();
  ASSERT_NE(ball, nullptr);
  ASSERT_EQ(input()->state(), TypeStateInput::StartBall);
  EXPECT_FALSE(ball->IsEnableGravitation());

  Pull({0, screen().y * 0.05f});  // straight down on the screen
  EXPECT_EQ(input()->state(), TypeStateInput::PlayGame);
  EXPECT_TRUE(ball->IsEnableGravitation());
  const engine::Vec2 v = ball->thisBody->velocity();
  EXPECT_GT(v.y, 3.0f) << "pulled down, the ball goes up";
  EXPECT_LT(std::abs(v.x), 0.25f * v.y) << "and straight";
}

// One way of holding a side: a key, or a finger at a share of the screen's width.
struct HoldCase {
  const char* name;
  SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: a finger instead
  float fingerAtX;   // share of the screen's width
  bool left;         // the side it holds
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class FlipperHold : public PlayerInput, public ::testing::WithParamInterface<HoldCase> {
 protected:
  void Press(bool down) {
    const HoldCase& c = GetParam();
    if (c.key != SDL_SCANCODE_UNKNOWN) {
      if (down) in().InjectKeyDown(c.key);
      else in().InjectKeyUp(c.key);
      return;
    }
    const engine::Vec2 at{screen().x * c.fingerAtX, screen().y * 0.5f};
    if (down) in().InjectPointerDown(2, at);
    else in().InjectPointerUp(2, at);
  }
};

TEST_P(FlipperHold, HoldsItsSidesFlipperUntilLetGo) {
  const HoldCase& c = GetParam();
  SetBallsPerRound(3);
  Play("wood", "1");
  ASSERT_NE(level(), nullptr);
  FlipperZone* zone = level()->flipperZone.Get();
  ASSERT_NE(zone, nullptr);
  Pull({0, screen().y * 0.05f});
  ASSERT_EQ(input()->state(), TypeStateInput::PlayGame);

  Press(true);
  Frames(2);
  EXPECT_EQ(zone->isPressKeyLeft, c.left);
  EXPECT_EQ(zone->isPressKeyRight, !c.left);
  Frames(10);
  EXPECT_EQ(zone->isPressKeyLeft, c.left) << "held while held";
  EXPECT_EQ(zone->isPressKeyRight, !c.left);
  Press(false);
  Frames(2);
  EXPECT_FALSE(zone->isPressKeyLeft);
  EXPECT_FALSE(zone->isPressKeyRight);
}

INSTANTIATE_TEST_SUITE_P(Hands, FlipperHold,
                         ::testing::Values(HoldCase{"KeyZ", SDL_SCANCODE_Z, 0, true},
                                           HoldCase{"LeftArrow", SDL_SCANCODE_LEFT, 0, true},
                                           HoldCase{"RightShift", SDL_SCANCODE_RSHIFT, 0, false},
                                           HoldCase{"Slash", SDL_SCANCODE_SLASH, 0, false},
                                           HoldCase{"FingerOnTheLeftHalf", SDL_SCANCODE_UNKNOWN, 0.2f, true},
                                           HoldCase{"FingerOnTheRightHalf", SDL_SCANCODE_UNKNOWN, 0.8f, false},
                                           HoldCase{"FingerOnTheMiddle", SDL_SCANCODE_UNKNOWN, 0.5f, false}),
                         test_support::ParamName());

}  // namespace
}  // namespace round_test
