/*
 * Feeds simulated keys, controller buttons, triggers and pointers to the input controller and
 * checks the touch reports and launches it sends back. The controller's state decides what input
 * means: in play, keys hold a side of the screen, and before the launch, space or the A button
 * pulls the joystick. Keys, buttons and triggers take effect in the next frame while pointers are
 * handled at once, so a test sets the state, injects, runs a frame where needed and then reads the
 * logs.
 */
#include <cmath>
#include <vector>

#include "InputTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "input/DesktopInput.h"

using input_test::InputTest;

namespace {

// The round controller's boss-level rule over the touch events it receives: the first
// press swings, every later press is ignored, releases pass only after that press.
struct OneTouchGate {
  // Set by the first press and never cleared, so one gate object stands for one round.
  bool used = false;
  std::vector<std::string> passed;
  void operator()(SideScreen side, TouchState state) {
    if (!used) {
      // A release before the first press is dropped without using up the swing. This matters
      // because a press on one side also reports the other side as free.
      if (state != TouchState::TouchIn) return;
      used = true;
      passed.push_back(input_test::Code(side, state));
      return;
    }
    // Once the swing is used, releases of either side pass and presses fall through unrecorded.
    // The input L+, R-, R+ therefore leaves L+, R- in the list.
    if (state == TouchState::TouchOut) passed.push_back(input_test::Code(side, state));
  }
  // Counts the codes ending in a plus sign, since releases share the same list.
  int presses() const {
    int n = 0;
    for (const auto& p : passed) n += p.back() == '+';
    return n;
  }
};

}  // namespace

TEST_F(InputTest, EverySideKeyAndShoulderHoldsItsSide) {
  struct Case {
    const char* name;
    SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: the button
    SDL_GameControllerButton button;
    SideScreen side;
  };
  const Case cases[] = {
      {"left shift", SDL_SCANCODE_LSHIFT, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Left},
      {"z", SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Left},
      {"left arrow", SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Left},
      {"left shoulder", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SideScreen::Left},
      {"right shift", SDL_SCANCODE_RSHIFT, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Right},
      {"slash", SDL_SCANCODE_SLASH, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Right},
      {"right arrow", SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_INVALID, SideScreen::Right},
      {"right shoulder", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SideScreen::Right},
  };
  PlayState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SideScreen other = c.side == SideScreen::Left ? SideScreen::Right : SideScreen::Left;
    touches.clear();
    if (c.key != SDL_SCANCODE_UNKNOWN) input().InjectKeyDown(c.key);
    else input().InjectButtonDown(c.button);
    Frame();
    EXPECT_EQ(Last(c.side), input_test::Code(c.side, TouchState::TouchIn));
    // A press reports both sides, the pressed one as held and the other as free.
    EXPECT_EQ(Last(other), input_test::Code(other, TouchState::TouchOut));
    Frames(3);  // held: nothing new
    // The two reports are the pair from the press itself. A controller that repeated its reports
    // while the key is held would have more by now.
    const std::size_t reported = touches.size();
    EXPECT_EQ(reported, 2u);
    if (c.key != SDL_SCANCODE_UNKNOWN) input().InjectKeyUp(c.key);
    else input().InjectButtonUp(c.button);
    Frame();
    EXPECT_EQ(Last(c.side), input_test::Code(c.side, TouchState::TouchOut));
  }
}

TEST_F(InputTest, TwoKeysOnOneSideAreTwoFingers) {
  PlayState();
  // Both keys belong to the left side. Letting go of the first must not free the side while the
  // second is still down.
  KeyDown(SDL_SCANCODE_LSHIFT);
  KeyDown(SDL_SCANCODE_Z);
  KeyUp(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  // A finger on the same side joins them.
  Down(1, {200, 900});
  // No key is down after this, but the finger at x = 200, in the left half of the 1080 wide
  // screen, still holds the side. Only lifting it gives L-.
  KeyUp(SDL_SCANCODE_Z);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  Up(1, {200, 900});
  EXPECT_EQ(Last(SideScreen::Left), "L-");
}

TEST_F(InputTest, AKeyTappedWithinOneFrameStillPressesAndReleases) {
  PlayState();
  // Both events wait for the same frame. Looking only at whether the key is down when the frame
  // runs would miss the tap entirely.
  input().InjectKeyDown(SDL_SCANCODE_SLASH);
  input().InjectKeyUp(SDL_SCANCODE_SLASH);
  Frame();
  // The press and the release each give a pair of reports, with the side that changed first.
  EXPECT_EQ(touches, (std::vector<std::string>{"R+", "L-", "R-", "L-"}));
}

TEST_F(InputTest, KeysHeldBeforeTheAreaWasEnabledDoNotHold) {
  KeyDown(SDL_SCANCODE_LEFT);  // pressed while the touch area is off
  PlayState();
  Frames(2);
  EXPECT_TRUE(touches.empty());
  // The held key stays without effect until it is let go and pressed again after the area was
  // enabled.
  KeyUp(SDL_SCANCODE_LEFT);
  KeyDown(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
}

TEST_F(InputTest, KeysAndFingersGiveTheSameReportsSoTheBossRuleHoldsForBoth) {
  // Left pressed, right pressed as well, left let go, right let go.
  PlayState();
  // On a screen 1080 wide, x = 200 lies in the left half and x = 800 in the right.
  Down(1, {200, 900});
  Down(2, {800, 900});
  Up(1, {200, 900});
  Up(2, {800, 900});
  const std::vector<std::string> byFingers = touches;

  // Leaves play before entering it again, so the keys start from a new play state. PlayState then
  // empties the log, while byFingers keeps its own copy of the first run.
  control->state(TypeStateInput::None);
  PlayState();
  KeyDown(SDL_SCANCODE_Z);
  KeyDown(SDL_SCANCODE_SLASH);
  KeyUp(SDL_SCANCODE_Z);
  KeyUp(SDL_SCANCODE_SLASH);
  EXPECT_EQ(touches, byFingers);

  OneTouchGate gate;
  for (const std::string& t : touches)
    gate(t[0] == 'L' ? SideScreen::Left : SideScreen::Right, t[1] == '+' ? TouchState::TouchIn : TouchState::TouchOut);
  // One swing in the whole round: the left press; the right press later is ignored.
  EXPECT_EQ(gate.presses(), 1);
  EXPECT_EQ(gate.passed.front(), "L+");
}

TEST_F(InputTest, SpaceLaunchesStraightUpWithTheStrengthOfItsHold) {
  struct Case {
    int frames;  // held for frames × 0.1 s
    float ratio;
  };
  // The ratio is the hold in seconds, capped at one: 3 frames of 0.1 s give 0.3, and 25 frames
  // give 2.5 s and so 1.0.
  const Case cases[] = {{1, 0.1f}, {3, 0.3f}, {7, 0.7f}, {10, 1.0f}, {25, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Going through None enters the pre-launch state anew for each case, as a launch has already
    // been sent in the one before.
    control->state(TypeStateInput::None);
    control->state(TypeStateInput::StartBall);
    launches.clear();
    pressAnimations = 0;
    input().InjectKeyDown(SDL_SCANCODE_SPACE);
    Frames(c.frames, 0.1);
    EXPECT_TRUE(joystick().IsPressed());
    input().InjectKeyUp(SDL_SCANCODE_SPACE);
    // The hold counts from the first frame that saw the key, so that frame adds no time and this
    // one adds the last step. With 3 held frames that is two steps plus this one, 0.3 s.
    Frame(0.1);
    ASSERT_EQ(launches.size(), 1u);
    // Pulled down, so the ball goes up.
    EXPECT_FLOAT_EQ(launches[0].direction.x, 0);
    EXPECT_FLOAT_EQ(launches[0].direction.y, -1);
    EXPECT_NEAR(launches[0].ratio, c.ratio, 1e-3);
    EXPECT_LE(launches[0].ratio, 1.0f);
    EXPECT_EQ(pressAnimations, 1);
    EXPECT_FALSE(joystick().IsPressed());
    // 15 frames of 0.02 s give the stick 0.3 s to fade before the next case presses it.
    Frames(15);  // faded out
  }
}

TEST_F(InputTest, TheKnobFollowsTheSpaceHold) {
  control->state(TypeStateInput::StartBall);
  input().InjectKeyDown(SDL_SCANCODE_SPACE);
  Frames(6, 0.1);  // 0.5 s since the first frame saw it
  // Half a second of hold is half a pull, so the knob sits half the drag radius below the centre.
  // The tolerance here is in canvas units, the one below in parts of a full pull.
  EXPECT_NEAR(joystick().stick->anchoredPosition().y, -0.5f * joystick().dragRadius, 0.5f);
  EXPECT_NEAR(joystick().PullRatio(), 0.5f, 1e-3);
}

TEST_F(InputTest, SpaceDoesNothingOutsideThePreLaunchState) {
  PlayState();
  input().InjectKeyDown(SDL_SCANCODE_SPACE);
  // Half a second would be a pull of 0.5 before the launch. In play, neither the press nor the
  // release may reach the joystick.
  Frames(5, 0.1);
  input().InjectKeyUp(SDL_SCANCODE_SPACE);
  Frame();
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(pressAnimations, 0);
}

TEST_F(InputTest, TheControllersAButtonLaunchesLikeSpace) {
  control->state(TypeStateInput::StartBall);
  input().InjectButtonDown(SDL_CONTROLLER_BUTTON_A);
  // Three steps after the first frame plus the release frame make 0.4 s, the same timing as for
  // space.
  Frames(4, 0.1);
  input().InjectButtonUp(SDL_CONTROLLER_BUTTON_A);
  Frame(0.1);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_NEAR(launches[0].ratio, 0.4f, 1e-3);
}

TEST_F(InputTest, TriggersHoldTheirSideFromHalfWayIn) {
  struct Case {
    const char* name;
    SDL_GameControllerAxis trigger;
    SideScreen side;
  };
  const Case cases[] = {{"left trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, SideScreen::Left},
                        {"right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SideScreen::Right}};
  PlayState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touches.clear();
    // 0.3 stays under the half-way point and must report nothing, not even a free side. 0.8 then
    // counts as a press and 0.1 as the release.
    input().InjectAxis(c.trigger, 0.3f);  // resting a finger on it
    Frame();
    EXPECT_TRUE(touches.empty());
    input().InjectAxis(c.trigger, 0.8f);
    Frame();
    EXPECT_EQ(Last(c.side), input_test::Code(c.side, TouchState::TouchIn));
    Frames(3);
    EXPECT_EQ(touches.size(), 2u) << "held: nothing new";
    input().InjectAxis(c.trigger, 0.1f);
    Frame();
    EXPECT_EQ(Last(c.side), input_test::Code(c.side, TouchState::TouchOut));
  }
}
