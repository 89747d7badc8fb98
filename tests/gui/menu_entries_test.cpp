// Every window of the menu has a way in a player can find: the style menu's footer opens
// the gifts (daily box, roulette, star box), the rating dialog, the game catalogue and the
// privacy page; the coin and crystal counters of the top bar open the exchanges. Each is
// pressed as a player presses it (a pointer down and up on the button) and each dialog
// closes again by the back key.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/Input.h"
#include "gui/GUI_TopBox.h"
#include "gui/shop/GUIBoxStarItem.h"
#include "gui/shop/GUIDailyBox.h"
#include "gui/shop/GUIRoulette.h"

namespace {

using gui_test::MenuSceneTest;

class MenuEntriesTest : public MenuSceneTest {
 protected:
  ButtonCustomNew* OfKind(TypeButton* kind) {
    for (ButtonCustomNew* b : world().FindAll<ButtonCustomNew>())
      if (b->typeButton == kind && !b->node()->IsDestroyPending() && b->node()->activeInHierarchy()) return b;
    return nullptr;
  }
  // A tap on the button's middle through the engine's pointer input.
  void Tap(ButtonCustomNew* b) {
    const auto c = b->node()->GetComponent<engine::RectTransform>()->ScreenCorners();
    const engine::Vec2 at = (c[0] + c[2]) * 0.5f;
    engine::Input& in = engine::Input::Of(world());
    in.InjectPointerDown(0, at);
    Frames(1);
    in.InjectPointerUp(0, at);
    Frames(30);
  }
};

TEST_F(MenuEntriesTest, TheStyleMenuFooterOpensGiftsRatingCatalogueAndPrivacy) {
  OpenMenu();
  Frames(5);
  const DataGameDefines& d = data();
  struct Entry {
    const char* name;
    TypeButton* TypesButtons::*kind;
    TypeWindow* TypesWindows::*window;  // null: a web page opens
    const std::string* url;
  };
  const Entry entries[] = {
      {"gifts", &TypesButtons::BUTTON_CHEST, &TypesWindows::WINDOW_WATCH_REWARDS, nullptr},
      {"rate", &TypesButtons::BUTTON_RATE, &TypesWindows::WINDOW_RATE, nullptr},
      {"more games", &TypesButtons::BUTTON_MORE, nullptr, &d.ANDROID_STUDIO_URL},
      {"privacy", &TypesButtons::BUTTON_PRIVACE, nullptr, &d.PRIVATE_POLICY},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    ButtonCustomNew* b = OfKind(buttons().*e.kind);
    ASSERT_TRUE(b) << "the style menu has the entry";
    opened.clear();
    Tap(b);
    if (e.window) {
      ASSERT_EQ(Dialog(), windows().*e.window);
      PressKey(SDL_SCANCODE_ESCAPE);
      Frames(20);
      EXPECT_FALSE(Dialog()) << "the back key closes it";
      EXPECT_EQ(screen(), screens().SCREEN_SELECT_STYLE) << "back on the style menu";
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{*e.url});
      EXPECT_FALSE(Dialog());
    }
  }
}

TEST_F(MenuEntriesTest, TheGiftsShowTheDaysSpinTheWheelAndLightAStarPerThreeStarTable) {
  Value(data().typesIndication.INDICATION_LEVELS_STATES_WOOD_STAR)->SetValue(3, 0);
  Value(data().typesIndication.INDICATION_LEVELS_STATES_NEON_STAR)->SetValue(3, 2);
  OpenMenu();
  Tap(OfKind(buttons().BUTTON_CHEST));
  ASSERT_EQ(Dialog(), windows().WINDOW_WATCH_REWARDS);
  auto* daily = world().FindFirst<GUIDailyBox>();
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->listNodeDailyItem.size(), 7u) << "a place per day of the week";
  int lit = 0, stars = 0;
  for (GUIBoxStarItem* s : world().FindAll<GUIBoxStarItem>()) {
    ++stars;
    lit += s->isStarOn ? 1 : 0;
  }
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(lit, 2) << "two tables won with three stars";

  auto* wheel = world().FindFirst<GUIRoulette>();
  ASSERT_TRUE(wheel && wheel->rouletteRotateItem);
  const float before = wheel->rouletteRotateItem->node()->localEulerAngles().z;
  Tap(OfKind(buttons().BUTTON_SPIN));
  EXPECT_TRUE(wheel->isSpinning());
  Frames(150);
  EXPECT_FALSE(wheel->isSpinning()) << "the wheel comes to rest";
  EXPECT_NE(wheel->rouletteRotateItem->node()->localEulerAngles().z, before) << "at another angle";

  Tap(OfKind(buttons().BUTTON_OK));
  EXPECT_FALSE(Dialog()) << "the close button closes the gifts";
}

// The counters' exchange buttons, on the level menu: by the balance, the exchange or
// the not-enough dialog, each closed by the back key back to the level menu.
TEST_F(MenuEntriesTest, TheTopBarsCountersOpenTheExchanges) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  struct Case {
    TypeButton* TypesButtons::*kind;
    int coins, crystals;
    TypeWindow* TypesWindows::*window;
  };
  const Case cases[] = {
      {&TypesButtons::BUTTON_COIN_TO_CRYSTAL, 1000, 0, &TypesWindows::WINDOW_COIN_TO_CRYSTAL},
      {&TypesButtons::BUTTON_COIN_TO_CRYSTAL, 999, 0, &TypesWindows::WINDOW_NO_COIN},
      {&TypesButtons::BUTTON_CRYSTAL_TO_COIN, 0, 1, &TypesWindows::WINDOW_CRYSTAL_TO_COIN},
      {&TypesButtons::BUTTON_CRYSTAL_TO_COIN, 0, 0, &TypesWindows::WINDOW_NO_CRYSTAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((windows().*c.window)->_text);
    SetCoins(c.coins);
    SetCrystals(c.crystals);
    ButtonCustomNew* b = OfKind(buttons().*c.kind);
    ASSERT_TRUE(b);
    Tap(b);
    EXPECT_EQ(Dialog(), windows().*c.window);
    PressKey(SDL_SCANCODE_BACKSPACE);
    Frames(20);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  }
}

}  // namespace
