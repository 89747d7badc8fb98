// The level menu scrolls by the mouse wheel and by a drag when its rows are taller than
// their place: never past the first or last row, rows outside the place are not drawn,
// and a drag that starts on a level button scrolls instead of pressing the level.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/Input.h"
#include "gui/levels/MenuLevels.h"
#include "gui/levels/VerticalScroll.h"

namespace {

using gui_test::MenuSceneTest;

class LevelsWheelDragTest : public MenuSceneTest {
 protected:
  // The wood level menu with all 21 levels offered, its grid given a short place.
  VerticalScroll* OpenShortMenu() {
    ValuesIndication* locks = Locks("wood");
    for (int i = 1; i <= 20; ++i) locks->SetValue(std::string("close"), i);
    OpenMenu();
    Button("wood")->EventClick();
    Settle();
    for (int i = 0; i < 200 && !(world().FindFirst<MenuLevels>() && world().FindFirst<MenuLevels>()->isBuilt()); ++i)
      Frames(1);
    auto* scroll = world().FindFirst<VerticalScroll>();
    if (!scroll) return nullptr;
    auto* rt = scroll->node()->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y - 900});
    Frames(2);
    return scroll;
  }
  engine::Vec2 Middle(ButtonCustomNew* b) {
    const auto c = b->node()->GetComponent<engine::RectTransform>()->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  bool Drawn(ButtonCustomNew* b) { return b->node()->localScale().x > 0; }
};

TEST_F(LevelsWheelDragTest, WheelAndDragScrollWithinTheRows) {
  VerticalScroll* scroll = OpenShortMenu();
  ASSERT_TRUE(scroll);
  ASSERT_GT(scroll->MaxScroll(), 300.0f) << "the rows are taller than their place";
  ASSERT_TRUE(Button("1") && Button("boss"));
  EXPECT_TRUE(Drawn(Button("1")));
  EXPECT_FALSE(Drawn(Button("boss"))) << "the last row is below the place at first";

  engine::Input& in = engine::Input::Of(world());
  struct WheelCase {
    float notches;
    bool atEnd;  // scrolled to the last row
  };
  for (const WheelCase& c : {WheelCase{-1, false}, WheelCase{-50, true}, WheelCase{50, false}}) {
    SCOPED_TRACE(c.notches);
    in.InjectWheel(c.notches);
    Frames(2);
    if (c.atEnd) {
      EXPECT_FLOAT_EQ(scroll->scroll(), scroll->MaxScroll()) << "never past the last row";
      EXPECT_TRUE(Drawn(Button("boss")));
      EXPECT_FALSE(Drawn(Button("1"))) << "the first row left the place";
    } else if (c.notches < 0) {
      EXPECT_FLOAT_EQ(scroll->scroll(), scroll->wheelStep);
    } else {
      EXPECT_FLOAT_EQ(scroll->scroll(), 0.0f) << "never above the first row";
      EXPECT_TRUE(Drawn(Button("1")));
    }
  }

  // A drag up from level 5's button scrolls the rows and presses nothing.
  const engine::Vec2 from = Middle(Button("5"));
  in.InjectPointerDown(0, from);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.InjectPointerMove(0, from - engine::Vec2(0, 30.0f * i));
    Frames(1);
  }
  in.InjectPointerUp(0, from - engine::Vec2(0, 300));
  Frames(3);
  EXPECT_GT(scroll->scroll(), 100.0f) << "the drag moved the rows up";
  EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS) << "the drag opened no unlock dialog";
  EXPECT_FALSE(Dialog());
}

TEST_F(LevelsWheelDragTest, RowsThatFitDoNotScroll) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  Frames(30);
  auto* scroll = world().FindFirst<VerticalScroll>();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->MaxScroll(), 0.0f);
  engine::Input::Of(world()).InjectWheel(-3);
  Frames(2);
  EXPECT_EQ(scroll->scroll(), 0.0f);
  ASSERT_TRUE(Button("1"));
  EXPECT_TRUE(Drawn(Button("1")));
}

}  // namespace
