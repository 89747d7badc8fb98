#include <vector>

#include "InputTestSupport.h"

using input_test::InputTest;

namespace {
const engine::Vec2 kLeftA{200, 900}, kLeftB{400, 1200}, kRightA{800, 900};
}

TEST_F(InputTest, ThePressedHalfDecidesTheSideAndTheMiddleCountsAsRight) {
  struct Case {
    float x;
    std::vector<std::string> afterDown;  // both sides are told, right first
  };
  const Case cases[] = {{0, {"R-", "L+"}}, {539.5f, {"R-", "L+"}}, {540, {"R+", "L-"}}, {1079, {"R+", "L-"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlayState();
    Down(1, {c.x, 500});
    EXPECT_EQ(touches, c.afterDown);
    touches.clear();
    Up(1, {c.x, 500});
    EXPECT_EQ(touches, (std::vector<std::string>{"R-", "L-"}));
    control->state(TypeStateInput::None);
  }
}

TEST_F(InputTest, TwoFingersOnOneSideHoldItUntilBothAreLifted) {
  PlayState();
  Down(1, kLeftA);
  Down(2, kLeftB);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  Up(1, kLeftA);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  EXPECT_EQ(touches.back(), "L+");  // a level, told again even though nothing changed
  Up(2, kLeftB);
  EXPECT_EQ(Last(SideScreen::Left), "L-");
  EXPECT_EQ(Last(SideScreen::Right), "R-");
}

TEST_F(InputTest, FingersOnBothSidesHoldBothFlippers) {
  PlayState();
  Down(1, kLeftA);
  Down(2, kRightA);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  EXPECT_EQ(Last(SideScreen::Right), "R+");
  Up(2, kRightA);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  EXPECT_EQ(Last(SideScreen::Right), "R-");
}

TEST_F(InputTest, AFingerDraggedAcrossTheMiddleHandsItsHoldOver) {
  PlayState();
  Down(1, {200, 900});
  Move(1, {400, 900});  // a drag, still on the left
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  EXPECT_EQ(Last(SideScreen::Right), "R-");
  Move(1, {800, 900});
  EXPECT_EQ(Last(SideScreen::Left), "L-");
  EXPECT_EQ(Last(SideScreen::Right), "R+");
  Move(1, {100, 900});  // and back again
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  EXPECT_EQ(Last(SideScreen::Right), "R-");
  Up(1, {100, 900});
  EXPECT_EQ(Last(SideScreen::Left), "L-");
  EXPECT_EQ(Last(SideScreen::Right), "R-");
  EXPECT_TRUE(touch().pointsLeft.empty());
  EXPECT_TRUE(touch().pointsRight.empty());
}

TEST_F(InputTest, SwitchingTheAreaForgetsFingersThatWereDown) {
  PlayState();
  Down(1, kLeftA);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
  touches.clear();
  control->state(TypeStateInput::None);
  EXPECT_EQ(touches, (std::vector<std::string>{"R-", "L-"}));
  // The finger stays down while the next ball is made ready and launched.
  control->state(TypeStateInput::StartBall);
  control->state(TypeStateInput::PlayGame);
  Move(1, {300, 900});
  EXPECT_EQ(Last(SideScreen::Left), "L-");
  // Pressed again, it holds.
  Up(1, {300, 900});
  Down(1, kLeftA);
  EXPECT_EQ(Last(SideScreen::Left), "L+");
}

TEST_F(InputTest, ADisabledAreaReportsNothing) {
  control->state(TypeStateInput::StartBall);
  control->state(TypeStateInput::None);
  touches.clear();
  // Nothing catches the pointer now: it lands on no UI and the touch area drops it.
  Down(1, kLeftA);
  Up(1, kLeftA);
  EXPECT_TRUE(touches.empty());
  EXPECT_TRUE(launches.empty());
}

TEST_F(InputTest, RemovingAnIdTakesOneOccurrenceFromOneList) {
  Touch& t = touch();
  t.pointsLeft = {3, 3};
  t.pointsRight = {3};
  t.DeleteIDTouch(3);
  EXPECT_EQ(t.pointsLeft, std::vector<int>{3});
  EXPECT_EQ(t.pointsRight, std::vector<int>{3});
  t.DeleteIDTouch(3);
  t.DeleteIDTouch(3);
  EXPECT_TRUE(t.pointsLeft.empty());
  EXPECT_TRUE(t.pointsRight.empty());
  t.DeleteIDTouch(3);  // nothing left: nothing happens
}

TEST_F(InputTest, APointerPressedAgainWithoutAnUpIsNotCountedTwice) {
  PlayState();
  Down(1, kRightA);
  Down(1, kRightA);  // the engine closes the first press before the second
  EXPECT_EQ(touch().pointsRight, std::vector<int>{1});
  Up(1, kRightA);
  EXPECT_EQ(Last(SideScreen::Right), "R-");
}
