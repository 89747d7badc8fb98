/*
 * Checks that a look pad turns each drag step into a velocity, by dividing the pixel step by the
 * length of the last frame. The fixture runs one frame of 0.02 s for that divisor, and later
 * pointer calls are handled without a new frame.
 */
#include <cmath>
#include <vector>

#include "InputTestSupport.h"
#include "input/LookPad.h"

using input_test::InputTest;

class LookPadTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    pad = engine::Node::Create("LookPad", canvasNode)->AddComponent<LookPad>();
    pad->eventLook.Subscribe([this](engine::Vec2 v) { looks.push_back(v); });
    Frame(0.02);  // starts it; the frame lasted 0.02 s
  }
  LookPad* pad = nullptr;
  std::vector<engine::Vec2> looks;
};

TEST_F(LookPadTest, ADragReportsItsVelocityInPixelsPerSecond) {
  pad->IsEnabled(true);
  Down(1, {100, 100});
  Move(1, {130, 80});  // the drag starts here
  ASSERT_EQ(looks.size(), 1u);
  // 30 pixels in 0.02 s are 1500 per second. The y value keeps its pixel sign, so moving up the
  // screen is negative.
  EXPECT_NEAR(looks[0].x, 30 / 0.02f, 1e-2);
  EXPECT_NEAR(looks[0].y, -20 / 0.02f, 1e-2);
  Move(1, {140, 80});
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_NEAR(looks[1].x, 10 / 0.02f, 1e-2);
  Up(1, {140, 80});
  EXPECT_FALSE(pad->isPressed);
  EXPECT_EQ(pad->touchInput, engine::Vec2(0, 0));
}

TEST_F(LookPadTest, ADisabledPadReportsNothing) {
  Down(1, {100, 100});
  Move(1, {160, 100});
  EXPECT_TRUE(looks.empty());
  EXPECT_FALSE(pad->isPressed);
}

TEST_F(LookPadTest, AFrameOfNoLengthGivesNoVelocity) {
  pad->IsEnabled(true);
  // No frame runs after this, so the zero is still there when the drag divides by it.
  world().time().delta = 0;
  Down(1, {100, 100});
  Move(1, {160, 100});
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0], engine::Vec2(0, 0));
}
