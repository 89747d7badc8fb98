/*
 * Checks how the controller's state requests switch its two surfaces, the joystick and the touch
 * area. A table covers each pair of current and requested state on a new controller, comparing the
 * surfaces, the side reports and the recorded states. Further tests cover the starting condition,
 * switching both surfaces directly, requests coming from the model's screen, blocked button clicks
 * and a controller that has no surfaces.
 */
#include <vector>

#include "InputTestSupport.h"
#include "core/Model.h"
#include "engine/ui/CanvasGroup.h"

using input_test::InputTest;
using S = TypeStateInput;

namespace {

// How to reach a state from a fresh controller.
std::vector<S> PathTo(S s) {
  // The steps must follow this order, because a request switches the surfaces only when it comes
  // from the right state. Going from None directly to PlayGame would leave the touch area off.
  switch (s) {
    case S::None: return {};
    case S::StartBall: return {S::StartBall};
    case S::PlayGame: return {S::StartBall, S::PlayGame};
    case S::MakeOneTouch: return {S::StartBall, S::PlayGame, S::MakeOneTouch};
  }
  return {};
}

const char* Name(S s) {
  switch (s) {
    case S::None: return "None";
    case S::StartBall: return "StartBall";
    case S::PlayGame: return "PlayGame";
    case S::MakeOneTouch: return "MakeOneTouch";
  }
  return "?";
}

}  // namespace

TEST_F(InputTest, EveryStateAndRequestSwitchesAsTabled) {
  struct Case {
    S from, to;
    bool joystickOn, touchOn;
    bool reportsBothFree;  // the touch area was switched (enabled or disabled)
  };
  // None switches both surfaces off from any state, and reports even when they were off already.
  // StartBall acts only from None, PlayGame only from StartBall, and MakeOneTouch only from
  // PlayGame. The other rows leave the surfaces as they were and report nothing.
  const Case cases[] = {
      {S::None, S::None, false, false, true},
      {S::None, S::StartBall, true, false, true},
      {S::None, S::PlayGame, false, false, false},
      {S::None, S::MakeOneTouch, false, false, false},
      {S::StartBall, S::None, false, false, true},
      {S::StartBall, S::StartBall, true, false, false},
      {S::StartBall, S::PlayGame, false, true, true},
      {S::StartBall, S::MakeOneTouch, true, false, false},
      {S::PlayGame, S::None, false, false, true},
      {S::PlayGame, S::StartBall, false, true, false},
      {S::PlayGame, S::PlayGame, false, true, false},
      {S::PlayGame, S::MakeOneTouch, false, false, true},
      {S::MakeOneTouch, S::None, false, false, true},
      {S::MakeOneTouch, S::StartBall, false, false, false},
      {S::MakeOneTouch, S::PlayGame, false, false, false},
      {S::MakeOneTouch, S::MakeOneTouch, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.from)) + " -> " + Name(c.to));
    // Controllers from earlier rows write to the same log, but they get no more requests and so
    // add nothing to this row.
    InputControl* ic = Build();
    for (S step : PathTo(c.from)) ic->state(step);
    ASSERT_EQ(ic->state(), c.from);
    // The steps on the path report too, and only the request under test should be compared.
    touches.clear();

    ic->state(c.to);

    EXPECT_EQ(ic->joystick->IsEnabled(), c.joystickOn);
    EXPECT_EQ(ic->touch->IsEnabled(), c.touchOn);
    // The surfaces' groups gate hit testing with them.
    EXPECT_EQ(ic->joystick->canvasGroup->blocksRaycasts, c.joystickOn);
    EXPECT_EQ(ic->touch->canvasGroup->blocksRaycasts, c.touchOn);
    const std::vector<std::string> expected =
        c.reportsBothFree ? std::vector<std::string>{"R-", "L-"} : std::vector<std::string>{};
    EXPECT_EQ(touches, expected);
    // The states are recorded even when the request switches nothing: after PlayGame to StartBall
    // the state reads StartBall while the touch area is still on.
    EXPECT_EQ(ic->lastState, c.from);
    EXPECT_EQ(ic->state(), c.to);
  }
}

TEST_F(InputTest, BothSurfacesStartDisabledAndInvisible) {
  EXPECT_EQ(control->state(), S::None);
  EXPECT_FALSE(joystick().IsEnabled());
  EXPECT_FALSE(touch().IsEnabled());
  EXPECT_FLOAT_EQ(joystick().canvasGroup->alpha, 0);
  EXPECT_FALSE(joystick().canvasGroup->blocksRaycasts);
  EXPECT_FALSE(touch().canvasGroup->blocksRaycasts);
}

TEST_F(InputTest, IsEnabledSwitchesBothSurfacesWhateverTheState) {
  control->IsEnabled(true);
  EXPECT_TRUE(joystick().IsEnabled());
  EXPECT_TRUE(touch().IsEnabled());
  // Only one pair of reports comes from switching both surfaces, and it says that both sides are
  // free.
  EXPECT_EQ(touches, (std::vector<std::string>{"R-", "L-"}));
  // The direct switch bypasses the state, so here both surfaces are on while the state is still
  // None.
  EXPECT_EQ(control->state(), S::None);
  control->IsEnabled(false);
  EXPECT_FALSE(joystick().IsEnabled());
  EXPECT_FALSE(touch().IsEnabled());
}

TEST_F(InputTest, TheModelSetsTheStateFromTheCurrentScreen) {
  Model& m = model();
  // The model passes its requests to this controller, so it must be set before the first screen
  // change.
  m.inputControl = control;
  const auto& screens = data().typesScreens;
  // The menu has to come before gameplay, since PlayGame turns the touch area on only from
  // StartBall.
  m.typeScreenCurrent(screens.SCREEN_GAMEMENU);
  EXPECT_EQ(control->state(), S::StartBall);
  EXPECT_TRUE(joystick().IsEnabled());
  m.typeScreenCurrent(screens.SCREEN_GAMEPLAY);
  EXPECT_EQ(control->state(), S::PlayGame);
  EXPECT_TRUE(touch().IsEnabled());
  m.typeScreenCurrent(screens.SCREEN_SHOP);
  EXPECT_EQ(control->state(), S::None);
  EXPECT_FALSE(joystick().IsEnabled());
  EXPECT_FALSE(touch().IsEnabled());
}

TEST_F(InputTest, ButtonClicksPassUnlessBlocked) {
  int clicks = 0;
  control->eventClickButton.Subscribe([&](ButtonCustomNew*) { ++clicks; });
  control->ClickButton(nullptr);
  EXPECT_EQ(clicks, 1);
  // The flag stops the event itself, so the count stays at 1 for the second click.
  control->isBlockButtons = true;
  control->ClickButton(nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AControllerWithoutSurfacesIgnoresRequests) {
  auto* bare = engine::Node::Create("bare", canvasNode)->AddComponent<InputControl>();
  bare->state(S::StartBall);
  bare->state(S::PlayGame);
  // Neither this call nor Reset may touch the absent surfaces, and neither changes the recorded
  // states, as the checks below show.
  bare->IsEnabled(true);
  bare->Reset();
  EXPECT_EQ(bare->state(), S::PlayGame);
  EXPECT_EQ(bare->lastState, S::StartBall);
}
