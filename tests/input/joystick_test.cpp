/*
 * Checks the joystick that aims the ball before a launch: where its parts sit, what a release
 * sends and how it behaves when it is disabled. The pull is measured from the ball's start point
 * to the pointer, not from where the press landed, and its length is divided by the drag radius
 * and capped at one. Most tests press, move and lift a pointer, which takes effect at once, and
 * run frames only to let the fades finish.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "InputTestSupport.h"
#include "core/Model.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using input_test::InputTest;

namespace {

// The overlay canvas maps one world unit to one pixel, y up from the bottom edge.
engine::Vec2 PixelOf(engine::Vec2 world) { return {world.x, 1920 - world.y}; }

}  // namespace

class JoystickTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    model().pointStartBall = engine::Vec3(start, 0);
    control->state(TypeStateInput::StartBall);
  }
  // Presses anywhere, drags to start + offset (canvas units) and lets go.
  void Pull(engine::Vec2 pressPixel, engine::Vec2 offset) {
    // The press position does not count towards the pull, so tests may press far from the ball.
    // The move and the release share one pixel, which makes the offset the final pull.
    Down(1, pressPixel);
    const engine::Vec2 to = PixelOf(start + offset);
    Move(1, to);
    Up(1, to);
  }
  engine::Vec2 start{540, 700};
};

TEST_F(JoystickTest, AReleaseSendsThePullDirectionAndRatio) {
  struct Case {
    engine::Vec2 offset;
    engine::Vec2 direction;
    float ratio;
  };
  // The expected ratios rest on a drag radius of 140. An offset of (60, -80) has length 100, so
  // its direction is (0.6, -0.8) and its ratio 100 / 140, about 0.714.
  const Case cases[] = {
      {{60, -80}, {0.6f, -0.8f}, 100.0f / 140.0f},
      {{0, -70}, {0, -1}, 0.5f},
      {{-140, 0}, {-1, 0}, 1.0f},
      {{0, -200}, {0, -1}, 1.0f},  // beyond the radius: clamped, full pull
      {{150, 150}, {0.70710678f, 0.70710678f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    launches.clear();
    Pull({900, 1500}, c.offset);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(launches[0].direction.x, c.direction.x, 1e-4);
    EXPECT_NEAR(launches[0].direction.y, c.direction.y, 1e-4);
    EXPECT_NEAR(launches[0].ratio, c.ratio, 1e-4);
    // A full pull must be exactly one, so the tolerance used above is not enough here.
    if (c.ratio == 1.0f) {
      EXPECT_EQ(launches[0].ratio, 1.0f);
    }
    Frames(20);  // faded out and back at rest
  }
}

TEST_F(JoystickTest, TheBaseSitsOnTheBallsStartPointAndTheKnobStaysOnItsCircle) {
  Down(1, {100, 300});
  EXPECT_NEAR(joystick().root->node()->position().x, start.x, 1e-3);
  EXPECT_NEAR(joystick().root->node()->position().y, start.y, 1e-3);
  // The pointer is 200 below the start point, beyond the radius, so the knob stops at 140.
  Move(1, PixelOf(start + engine::Vec2(0, -200)));
  const engine::Vec2 knob = joystick().stick->anchoredPosition();
  EXPECT_NEAR(knob.x, 0, 1e-3);
  EXPECT_NEAR(knob.y, -140, 1e-3);
  // The band runs from the base to the knob and points its up away from the pull.
  engine::RectTransform& band = *joystick().stretch.Get();
  // The band is centred halfway to the knob, at -70. Its length is the pull of 140 plus its
  // resting size of 30, and its width stays 30.
  EXPECT_NEAR(band.anchoredPosition().y, -70, 1e-3);
  EXPECT_NEAR(band.sizeDelta().x, 30, 1e-3);
  EXPECT_NEAR(band.sizeDelta().y, 170, 1e-3);
  const engine::Vec3 up = band.node()->localRotation() * engine::Vec3(0, 1, 0);
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(up.y, 1, 1e-4);
  Move(1, PixelOf(start + engine::Vec2(100, 0)));
  const engine::Vec3 up2 = band.node()->localRotation() * engine::Vec3(0, 1, 0);
  // A pull to the right turns the band's up to the left, which shows that it follows the pull and
  // is not fixed upright.
  EXPECT_NEAR(up2.x, -1, 1e-4);
  EXPECT_NEAR(up2.y, 0, 1e-4);
  EXPECT_NEAR(joystick().Coordinates().x, 100.0f / 140.0f, 1e-4);
}

TEST_F(JoystickTest, APressAndReleaseOnTheStartPointSendsNothingToPush) {
  Down(1, PixelOf(start));
  Up(1, PixelOf(start));
  // The release is still reported, so receivers must accept a zero direction with a zero ratio.
  // The exact comparison also fails on a NaN from normalising a pull of no length.
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].direction, engine::Vec2(0, 0));
  EXPECT_EQ(launches[0].ratio, 0.0f);
}

TEST_F(JoystickTest, TheStickFadesInOnPressAndReturnsToRestAfterRelease) {
  Down(1, PixelOf(start));
  EXPECT_EQ(pressAnimations, 1);
  Frames(35);  // 0.7 s
  EXPECT_FLOAT_EQ(joystick().canvasGroup->alpha, 1);
  Move(1, PixelOf(start + engine::Vec2(0, -100)));
  Up(1, PixelOf(start + engine::Vec2(0, -100)));
  EXPECT_FALSE(joystick().IsPressed());
  Frames(15);  // 0.3 s
  EXPECT_FLOAT_EQ(joystick().canvasGroup->alpha, 0);
  // Knob, base and band must all be back at their resting values, or the next press would begin
  // from the old pull.
  EXPECT_EQ(joystick().stick->anchoredPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(joystick().root->anchoredPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(joystick().stretch->sizeDelta(), engine::Vec2(30, 30));
  // Every press tells of itself again.
  Down(1, PixelOf(start));
  EXPECT_EQ(pressAnimations, 2);
}

TEST_F(JoystickTest, AReleaseWhileDisabledSendsNothingAndTheNextPressStartsAfresh) {
  Down(1, PixelOf(start));
  Move(1, PixelOf(start + engine::Vec2(0, -100)));
  // Entering play in the middle of a press disables the joystick, so it never sees the release
  // below. It sends nothing and still counts as pressed.
  control->state(TypeStateInput::PlayGame);
  Up(1, PixelOf(start + engine::Vec2(0, -100)));
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(joystick().IsPressed());
  control->state(TypeStateInput::None);
  control->state(TypeStateInput::StartBall);
  // The press left over must not block or distort this one: 35 / 140 gives 0.25, with no trace of
  // the earlier pull of 100.
  Pull(PixelOf(start), {0, -35});
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_NEAR(launches[0].ratio, 0.25f, 1e-4);
}

TEST_F(JoystickTest, InPlayThePointersGoToTheTouchAreaNotTheJoystick) {
  control->state(TypeStateInput::PlayGame);
  touches.clear();
  Pull({200, 900}, {0, -100});
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(pressAnimations, 0);
  EXPECT_FALSE(touches.empty());
}

TEST_F(JoystickTest, ANonPositiveRadiusNeverDividesByZero) {
  // Dividing by this radius would give infinity for a pull of 50, or NaN for no pull. The launch
  // must still be sent, with a ratio between zero and one.
  joystick().dragRadius = 0;
  Pull(PixelOf(start), {0, -50});
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_TRUE(std::isfinite(launches[0].ratio));
  EXPECT_GE(launches[0].ratio, 0.0f);
  EXPECT_LE(launches[0].ratio, 1.0f);
}

// Over a camera view the base sits on the table's start point in world units, while the
// pull is measured in canvas units.
TEST_F(InputTest, OnACameraCanvasTheJoystickCentresOnTheTablesStartPoint) {
  engine::Node* camNode = engine::Node::Create("Camera");
  camNode->AddComponent<engine::Camera>()->orthographicSize = 9.6f;  // 100 pixels per world unit
  engine::Node* gui = engine::Node::Create("CameraGUI");
  auto* canvas = gui->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  // This is a second controller beside the fixture's own. Its launches go to a separate list, and
  // the fixture's controller is not put into the pre-launch state.
  InputControl* ic = BuildInputControl(gui);
  std::vector<input_test::Launch> sent;
  ic->eventJoystick.Subscribe([&](engine::Vec2 d, float r) { sent.push_back({d, r}); });
  Frame();
  // With 100 pixels per unit from the screen centre at (540, 960), x is 540 + 200 and y is 960 +
  // 300, as pixel rows count downwards.
  model().pointStartBall = engine::Vec3(2, -3, 0);  // pixel (740, 1260)
  ic->state(TypeStateInput::StartBall);

  Down(1, {100, 100});
  const engine::Vec3 base = ic->joystick->root->node()->position();
  EXPECT_NEAR(base.x, 2, 1e-3);
  EXPECT_NEAR(base.y, -3, 1e-3);
  Move(1, {740, 1330});  // 70 pixels below the start point
  Up(1, {740, 1330});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(sent[0].direction.x, 0, 1e-4);
  EXPECT_NEAR(sent[0].direction.y, -1, 1e-4);
  // 70 canvas units over the radius of 140 give 0.5. Measured in world units the same pull would
  // be only 0.7 long and the ratio 0.005.
  EXPECT_NEAR(sent[0].ratio, 0.5f, 1e-3);
}
