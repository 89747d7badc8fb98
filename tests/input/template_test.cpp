/*
 * Swaps the fixture's control for one instantiated from the authored template, then drives it with
 * simulated pointers through the launch state and the play state, collecting what its events
 * report. The other test asks for a template path that does not exist and expects null with a
 * single logged line.
 */
#include <vector>

#include "InputTestSupport.h"
#include "core/Model.h"
#include "engine/ui/CanvasGroup.h"

using input_test::InputTest;

// The authored template gives a controller that plays like the one built in code.
TEST_F(InputTest, TheTemplatedControllerLaunchesAndHoldsSides) {
  test_support::LogCapture log;
  control->node()->Destroy();
  Frame();
  InputControl* ic = InstantiateInputControl(canvasNode);
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
  ASSERT_TRUE(ic->joystick && ic->touch);
  EXPECT_FLOAT_EQ(ic->joystick->dragRadius, 140);
  std::vector<std::string> sides;
  std::vector<float> ratios;
  ic->eventTouch.Subscribe([&](SideScreen s, TouchState t) { sides.push_back(input_test::Code(s, t)); });
  ic->eventJoystick.Subscribe([&](engine::Vec2, float r) { ratios.push_back(r); });
  Frame();
  EXPECT_FLOAT_EQ(ic->joystick->canvasGroup->alpha, 0);

  model().pointStartBall = engine::Vec3(540, 960, 0);  // overlay canvas: pixel (540, 960)
  ic->state(TypeStateInput::StartBall);
  Down(1, {540, 960});
  Move(1, {540, 1030});
  Up(1, {540, 1030});
  ASSERT_EQ(ratios.size(), 1u);
  // The finger moved from 960 to 1030, 70 pixels of the 140 drag radius, so the pull is 0.5.
  EXPECT_NEAR(ratios[0], 0.5f, 1e-3);

  ic->state(TypeStateInput::PlayGame);
  // Drops anything reported by the state changes, so only the press is compared.
  sides.clear();
  Down(2, {900, 400});
  EXPECT_EQ(sides, (std::vector<std::string>{"R+", "L-"}));
}

TEST_F(InputTest, AMissingTemplateGivesNoControllerAndOneErrorLine) {
  test_support::LogCapture log;
  EXPECT_EQ(InstantiateInputControl(canvasNode, "gui/input/NoSuchThing"), nullptr);
  EXPECT_EQ(log.CountContaining("gui/input/NoSuchThing"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}
