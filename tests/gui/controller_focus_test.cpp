// Menu play with a controller: the D-pad and the stick walk a focus over the buttons a
// finger could reach, A presses the focused one as a tap would, and the ring is drawn
// round it. Five buttons stand on the screen (canvas units, y up, from the centre):
//
//        A (-200, 400)        B (350, 400)
//                  E (0, 0)
//        C (-300, -400)       D (350, -400)
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/InputTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GuiTestSupport.h"
#include "gui/ControllerFocus.h"
#include "input/DesktopInput.h"
#include "support/SoftwareTarget.h"
#include "support/ParamName.h"

namespace {

using Dir = ControllerFocus::Direction;

// Each test gets five fresh buttons and the world's ControllerFocus. Input goes in through the
// engine's injection calls, and the frames run afterwards carry it to the focus. Tests then read
// the focus by button Name and the clicks from `pressed`.
class ControllerFocusTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    focus = &ControllerFocus::Of(world());
    const std::map<std::string, engine::Vec2> places{
        {"A", {-200, 400}}, {"B", {350, 400}}, {"C", {-300, -400}}, {"D", {350, -400}}, {"E", {0, 0}}};
    for (const auto& [name, at] : places) {
      engine::Node* n = engine::Node::Create(name, canvas()->node());
      engine::RectTransform* r = engine::EnsureRect(n);
      r->SetSizeDelta({200, 120});
      r->SetAnchoredPosition(at);
      n->AddComponent<engine::UIImage>();
      ButtonCustomNew* b = n->AddComponent<ButtonCustomNew>();
      b->Name = name;
      // Names are kept in click order, so a button clicked twice would show up as two entries.
      b->eventPressed.Subscribe([this](ButtonCustomNew* p) { pressed.push_back(p->Name); });
      button[name] = b;
    }
    Frame();
  }
  engine::Input& input() { return engine::Input::Of(world()); }
  // Press and release each get a frame of their own, so the button is seen held before it is seen
  // let go.
  void Tap(SDL_GameControllerButton b) {
    input().InjectButtonDown(b);
    Frame();
    input().InjectButtonUp(b);
    Frame();
  }
  void Step(Dir d) {
    // Indexed by the enumerator's value, so this order must match Direction: up, down, left,
    // right. Reordering either side makes Step press the wrong pad.
    const SDL_GameControllerButton pads[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    Tap(pads[static_cast<int>(d)]);
  }
  // With no focus this gives an empty string, so a comparison fails with a readable message
  // instead of dereferencing null.
  std::string Focused() const { return focus->focused() ? focus->focused()->Name : ""; }

  ControllerFocus* focus = nullptr;
  std::map<std::string, ButtonCustomNew*> button;
  std::vector<std::string> pressed;
};

struct WalkCase {
  const char* name;
  std::vector<Dir> steps;
  const char* focused;
};

class FocusWalk : public ControllerFocusTest, public ::testing::WithParamInterface<WalkCase> {};

// The first step of every walk only brings the focus up on E; movement starts with the second.
TEST_P(FocusWalk, TheDpadMovesToTheNearestButtonThatWay) {
  EXPECT_FALSE(focus->shown());
  for (Dir d : GetParam().steps) Step(d);
  EXPECT_TRUE(focus->shown());
  EXPECT_EQ(Focused(), GetParam().focused);
  EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
}

// Plain distance does not decide these walks. From B, E is about 531 units away and A is 550, yet
// Left picks A because it is level with B. From A, C lies 100 to the left but 800 below, too steep
// to count as Left, so the focus stays. From E, Up prefers A (about 447) to B (about 531).
INSTANTIATE_TEST_SUITE_P(
    Steps, FocusWalk,
    ::testing::Values(WalkCase{"FirstMoveOnlyShowsTheMiddleOne", {Dir::Down}, "E"},
                      WalkCase{"Up", {Dir::Down, Dir::Up}, "A"},
                      WalkCase{"UpRight", {Dir::Down, Dir::Up, Dir::Right}, "B"},
                      WalkCase{"UpRightDown", {Dir::Down, Dir::Up, Dir::Right, Dir::Down}, "D"},
                      WalkCase{"AllRound", {Dir::Down, Dir::Up, Dir::Right, Dir::Down, Dir::Left}, "C"},
                      WalkCase{"NothingFurtherKeepsTheFocus", {Dir::Down, Dir::Left, Dir::Left}, "A"},
                      WalkCase{"StraightBeatsDiagonal", {Dir::Down, Dir::Up, Dir::Right, Dir::Left}, "A"}),
    test_support::ParamName());

TEST_F(ControllerFocusTest, TheStickMovesOncePerPushAndRepeatsWhenHeld) {
  Step(Dir::Up);                                        // shows E
  Step(Dir::Up);                                        // A
  // SDL's stick Y grows downwards while canvas y grows upwards, so a positive value moves the
  // focus to a lower button.
  input().InjectAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);  // down
  Frame();
  EXPECT_EQ(Focused(), "E");
  Run(0.2);
  EXPECT_EQ(Focused(), "E") << "no repeat before the delay";
  // The two runs bracket the repeat delay: none by 0.2 s, at least one by 0.5 s. No button is
  // lower than C, so further repeats would leave the focus there and the check does not depend on
  // their number.
  Run(0.3);
  EXPECT_EQ(Focused(), "C") << "held past the delay it repeats";
  // The stick has to be seen at rest for a frame, so that the push to the right counts as a new
  // one.
  input().InjectAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.2f);  // back inside the dead zone
  Frame();
  input().InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);  // right
  Frame();
  EXPECT_EQ(Focused(), "D");
}

TEST_F(ControllerFocusTest, APressesTheFocusedButtonOnceAsATapWould) {
  Step(Dir::Up);
  Step(Dir::Up);
  ASSERT_EQ(Focused(), "A");
  input().InjectButtonDown(SDL_CONTROLLER_BUTTON_A);
  // A is held over several frames, so this also shows that holding it does not click repeatedly.
  Run(0.1);
  EXPECT_TRUE(button["A"]->IsPressed());
  EXPECT_TRUE(pressed.empty()) << "the click comes with the release";
  input().InjectButtonUp(SDL_CONTROLLER_BUTTON_A);
  Run(0.1);
  // Comparing the whole list checks both which button was clicked and that it was clicked just
  // once.
  EXPECT_EQ(pressed, std::vector<std::string>{"A"});
  EXPECT_FALSE(button["A"]->IsPressed());
}

// No direction has been pressed yet, so no focus is shown and A has no target. The extra run
// leaves time for a late click to appear.
TEST_F(ControllerFocusTest, AWithoutAShownFocusPressesNothing) {
  Tap(SDL_CONTROLLER_BUTTON_A);
  Run(0.1);
  EXPECT_TRUE(pressed.empty());
}

TEST_F(ControllerFocusTest, ACoveredButtonIsPassedOverAndLosesTheFocus) {
  Step(Dir::Up);
  Step(Dir::Up);
  Step(Dir::Right);
  ASSERT_EQ(Focused(), "B");
  // A window opens over B.
  engine::Node* cover = engine::Node::Create("window", canvas()->node());
  // The window spans x 150 to 550 and y 250 to 550, which takes in all of B (250 to 450, 340 to
  // 460) and leaves A and E clear. An image alone is enough to cover a button; the window has no
  // button of its own.
  engine::RectTransform* r = engine::EnsureRect(cover);
  r->SetSizeDelta({400, 300});
  r->SetAnchoredPosition({350, 400});
  cover->AddComponent<engine::UIImage>();
  // No input is sent here: the focus must leave a covered button by itself on the next frame.
  Frame();
  // Measured from B, E is about 531 units away, A is 550 and D is 800.
  EXPECT_EQ(Focused(), "E") << "the nearest button a finger could reach";
  for (ButtonCustomNew* b : focus->Candidates()) EXPECT_NE(b->Name, "B");
  Step(Dir::Up);
  EXPECT_EQ(Focused(), "A");
  Step(Dir::Right);
  // With B out, E is the choice to the right of A, 200 across and 400 down. A diagonal button is
  // accepted when no straighter one can be reached.
  EXPECT_EQ(Focused(), "E") << "B cannot be reached while covered";
}

TEST_F(ControllerFocusTest, TheMouseAndTheFlippersPutTheFocusAway) {
  struct Case {
    const char* name;
    // Only starts the input; the loop below releases it.
    std::function<void(engine::Input&)> act;
  };
  const Case cases[] = {
      {"mouse",
       [](engine::Input& in) {
         in.InjectPointerDown(0, {10, 10});
       }},
      {"finger",
       [](engine::Input& in) {
         in.InjectPointerDown(1, {10, 10});
       }},
      {"shoulder", [](engine::Input& in) { in.InjectButtonDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }},
      {"trigger", [](engine::Input& in) { in.InjectAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the focus up again, since the case before put it away.
    Step(Dir::Up);
    ASSERT_TRUE(focus->shown());
    c.act(input());
    Frame();
    EXPECT_FALSE(focus->shown());
    // All four inputs are released whichever one the case used, so the next case starts with
    // nothing held.
    input().InjectPointerUp(0, {10, 10});
    input().InjectPointerUp(1, {10, 10});
    input().InjectButtonUp(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    input().InjectAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    Frame();
  }
}

TEST_F(ControllerFocusTest, TheRingIsDrawnRoundTheFocusedButtonOnly) {
  test_support::SoftwareTarget target(world(), 270, 480);
  ASSERT_NE(target.renderer(), nullptr);
  Step(Dir::Up);
  Step(Dir::Up);
  ASSERT_EQ(Focused(), "A");
  Frame();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(target.renderer()->ReadPixels(px, w, h));
  // Reads one pixel's red, green and blue. Rows are `w` pixels long with four bytes to a pixel, so
  // pixel (x, y) starts at byte (y * w + x) * 4.
  auto at = [&](engine::Vec2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
  };
  // Accepts a strong yellow: high red and green with low blue. White fails on its blue.
  auto isRing = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 170 && c[2] < 120; };
  // Just left of each button's left edge, half-way up.
  for (const char* name : {"A", "B", "E"}) {
    const auto corners = button[name]->node()->GetComponent<engine::RectTransform>()->ScreenCorners();
    // Corners 0 and 1 are the two ends of the left edge, so their mean y is its middle. Four
    // pixels further left is outside the button, where only the ring can give the colour.
    const engine::Vec2 edge{corners[0].x - 4, (corners[0].y + corners[1].y) * 0.5f};
    // One comparison checks both ways: the ring must be found at A and must be absent at B and E.
    EXPECT_EQ(isRing(at(edge)), std::string(name) == "A") << name;
  }
}

// In the game scene A launches the ball, except while the focus is on a button.
class ControllerFocusInPlay : public input_test::InputTest {};

// The same press of A is sent twice, first with the focus shown and then with it hidden. Clicks
// and launches are both counted each time, so a press that did both would fail.
TEST_F(ControllerFocusInPlay, AIsTheFocusedButtonsWhileShownAndTheLaunchesOtherwise) {
  canvasNode->AddComponent<DesktopInput>();
  engine::Node* n = engine::Node::Create("pause", canvasNode);
  engine::EnsureRect(n)->SetSizeDelta({200, 120});
  n->AddComponent<engine::UIImage>();
  int clicks = 0;
  n->AddComponent<ButtonCustomNew>()->eventPressed.Subscribe([&](ButtonCustomNew*) { ++clicks; });
  ControllerFocus& focus = ControllerFocus::Of(world());
  Frame();
  // Puts the control in the state in which a launch can happen; without it the empty `launches`
  // below would prove nothing.
  control->state(TypeStateInput::StartBall);

  input().InjectButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Frame();
  input().InjectButtonUp(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Frame();
  // The rest depends on the single button having the focus, so the test stops here if it has not.
  ASSERT_NE(focus.focused(), nullptr);
  input().InjectButtonDown(SDL_CONTROLLER_BUTTON_A);
  Frames(3);
  input().InjectButtonUp(SDL_CONTROLLER_BUTTON_A);
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(launches.empty());

  // Hiding the focus hands A back to the launch: the click count must stay at 1 while one launch
  // is added.
  focus.Hide();
  input().InjectButtonDown(SDL_CONTROLLER_BUTTON_A);
  Frames(3);
  input().InjectButtonUp(SDL_CONTROLLER_BUTTON_A);
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(launches.size(), 1u);
}

}  // namespace
