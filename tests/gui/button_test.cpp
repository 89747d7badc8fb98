/*
 * Drives ButtonCustomNew through injected pointer events and direct calls, and checks its pressed
 * state, its scale animation and its click event. The fixture builds one button whose click
 * handler appends to `pressed`, so a test counts clicks by the size of that list. Pointer events
 * are processed at once, while the animation moves on only as Run() or Frame() advances time. The
 * last test builds its own pair of buttons and switches them through the ad timer's values.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/core/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNew.h"

namespace {

// A 300 × 200 button in the middle of the screen with a scale node.
class ButtonTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    engine::Node* n = engine::Node::Create("button", canvas()->node());
    engine::EnsureRect(n)->SetSizeDelta({300, 200});
    n->AddComponent<engine::UIImage>();
    engine::Node* s = engine::Node::Create("scale", n);
    button = n->AddComponent<ButtonCustomNew>();
    button->typeButton = buttons().BUTTON_OK;
    // The scaled node is a child, so the shrinking leaves the button's own 300 × 200 rect
    // unchanged.
    button->nodeScale = engine::EnsureRect(s);
    button->eventPressed.Subscribe([this](ButtonCustomNew* b) { pressed.push_back(b); });
    Frame();
  }
  float Scale() const { return button->nodeScale->node()->localScale().x; }
  void Down() { Pointer(true); }
  void Up() { Pointer(false); }
  // Press and release use the same point, so the release lands on the button that was pressed.
  // Process() is called directly, so the handlers have run when this returns and no animation time
  // has passed.
  void Pointer(bool down) {
    auto& input = engine::Input::Of(world());
    if (down) input.InjectPointerDown(0, {540, 960});
    else input.InjectPointerUp(0, {540, 960});
    engine::EventSystem::Of(world()).Process();
  }

  ButtonCustomNew* button = nullptr;
  std::vector<ButtonCustomNew*> pressed;
};

TEST_F(ButtonTest, PressShrinksTheScaleNodeAndReleaseClicksOnce) {
  Down();
  EXPECT_TRUE(button->IsPressed());
  Run(0.1);
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_GT(Scale(), 0.97f) << "half-way after 0.1 s";
  Run(0.14);
  EXPECT_NEAR(Scale(), 0.97f, 1e-4f);
  EXPECT_TRUE(pressed.empty()) << "a press alone is no click";

  Up();
  EXPECT_FALSE(button->IsPressed());
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], button) << "the event carries the button itself";
  Run(0.24);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

// The press animation takes about 0.2 s. The first 0.1 s, one frame and 0.12 s are enough to
// finish it, while an animation restarted by the second call would still be short of 0.97 at the
// end.
TEST_F(ButtonTest, ASecondPressWhileHeldStartsNoNewAnimation) {
  button->IsPressed(true);
  Run(0.1);
  const float midway = Scale();
  button->IsPressed(true);
  Frame();
  EXPECT_LT(Scale(), midway) << "the running animation goes on from where it was";
  Run(0.12);
  EXPECT_NEAR(Scale(), 0.97f, 1e-4f);
}

// Disabling blocks both routes, the pointer and a direct EventClick(). The final count of 1 also
// shows that clicks made while disabled are dropped and not delivered later.
TEST_F(ButtonTest, DisabledButtonIgnoresPointersAndClicks) {
  button->IsDisable(true);
  Down();
  Run(0.3);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Up();
  button->EventClick();
  EXPECT_TRUE(pressed.empty());

  button->IsDisable(false);
  button->EventClick();
  EXPECT_EQ(pressed.size(), 1u);
}

// Disabling has to undo the press itself, since a disabled button ignores the pointer release that
// would otherwise restore its scale.
TEST_F(ButtonTest, DisablingAHeldButtonReleasesIt) {
  button->IsPressed(true);
  Run(0.3);
  ASSERT_NEAR(Scale(), 0.97f, 1e-4f);
  button->IsDisable(true);
  EXPECT_FALSE(button->IsPressed());
  Run(0.3);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(ButtonTest, HiddenButtonTakesNoTouches) {
  button->IsVisible(false);
  Down();
  Up();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(pressed.empty());
  button->IsVisible(true);
  Down();
  Up();
  EXPECT_EQ(pressed.size(), 1u);
}

// The rewarded-video button and its placeholder share one place by the cooldown.
TEST_F(ButtonTest, VideoButtonAndPlaceholderSwapWithTheCooldown) {
  ValuesIndication* timer = Value(ind().INDICATION_TIMER_ADS);
  timer->SetValue(std::to_string(model().nowBinary()), 0);  // the cooldown starts now
  // The argument's type picks which value of the timer is written: the string holds the start
  // time, the float the length of 600, and the bool whether the cooldown is on. The bool comes
  // last, once the other two are in place.
  timer->SetValue(600.0f, 0);
  timer->SetValue(true, 0);
  auto make = [&](TypeButton* kind) {
    engine::Node* n = engine::Node::Create("video", canvas()->node());
    auto* b = n->AddComponent<ButtonCustomNew>();
    b->typeButton = kind;
    return b;
  };
  ButtonCustomNew* video = make(buttons().BUTTON_SHOW_ADS);
  ButtonCustomNew* empty = make(buttons().BUTTON_SHOW_ADS_EMPTY);
  Frame();
  EXPECT_FALSE(video->IsVisible());
  EXPECT_TRUE(empty->IsVisible());
  // No frame runs before the checks, so both buttons must swap inside SetValue().
  timer->SetValue(false, 0);
  EXPECT_TRUE(video->IsVisible());
  EXPECT_FALSE(empty->IsVisible());

  video->node()->Destroy();
  Frame();
  timer->SetValue(true, 0);  // a destroyed button hears nothing
  EXPECT_TRUE(empty->IsVisible());
}

}  // namespace
