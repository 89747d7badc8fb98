// The shop's and the achievements' lists stay inside their window's frame in a round and
// in the menu (what does not fit scrolls, and is not drawn outside), the achievement
// titles name the tier in play, and the steam badge shows the round's full time before
// every launch, also after a replay.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "achievements/Achievement.h"
#include "gui/achievements/AchievementViewUI.h"
#include "engine/ui/Text.h"
#include "gui/GUI_TopBox.h"
#include "gui/ManagerGUI.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/ButtonGameMenu.h"
#include "gui/levels/VerticalScroll.h"
#include "gui/layers/GUI_SteamTimes.h"
#include "input/InputControl.h"
#include "table/Level.h"

namespace {

using gui_test::MenuSceneTest;

struct Box {
  float x0, y0, x1, y1;
};
Box ScreenBox(engine::Node* n) {
  const auto c = n->GetComponent<engine::RectTransform>()->ScreenCorners();
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

class WindowListsTest : public MenuSceneTest {
 protected:
  // Every drawn row of the open window's list lies inside the window's panel.
  void CheckListInFrame(WindowGUI* w, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(w);
    Frames(30);
    auto* scroll = w->node()->GetComponentInChildren<VerticalScroll>();
    ASSERT_TRUE(scroll) << "the list scrolls";
    engine::Node* panel = scroll->node()->parent();
    const Box frame = ScreenBox(panel);
    int drawn = 0;
    for (int pass = 0; pass < 2; ++pass) {  // at the top, then scrolled to the end
      for (const auto& child : scroll->node()->children()) {
        if (!child->activeSelf() || child->localScale().x <= 0) continue;
        const Box b = ScreenBox(child.get());
        ++drawn;
        EXPECT_GE(b.y0, frame.y0 - 1) << child->name() << " above the frame";
        EXPECT_LE(b.y1, frame.y1 + 1) << child->name() << " below the frame";
      }
      scroll->ScrollBy(1e6f);
      Frames(2);
    }
    EXPECT_GT(drawn, 0);
  }
};

TEST_F(WindowListsTest, ShopAndAchievementListsStayInTheirFrameInARoundAndInTheMenu) {
  model().current_style("wood");
  model().current_level("1");
  ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
  Frames(5);
  auto* main = world().FindFirst<GUI_MANAGER_MAIN>();
  ASSERT_TRUE(main);
  ManagerGUI* gui = world().FindFirst<ManagerGUI>();
  ASSERT_TRUE(gui && main->buttonGameMenuRightShop && main->buttonGameMenuLeftAchive);
  for (ButtonGameMenu* b : {main->buttonGameMenuRightShop, main->buttonGameMenuLeftAchive}) {
    b->EventClick();
    CheckListInFrame(WindowGUI::Live(gui->first_window), "round, " + b->typeButton->_text);
    PressKey(SDL_SCANCODE_ESCAPE);
    Frames(5);
  }

  OpenMenu();  // back from the round: the level menu
  Settle();
  ASSERT_EQ(screen(), screens().SCREEN_SELECT_LEVELS);
  GUI_TopBox* bar = nullptr;
  for (GUI_TopBox* t : world().FindAll<GUI_TopBox>())
    if (t->IsVisible() && !t->node()->IsDestroyPending()) bar = t;
  ASSERT_TRUE(bar && bar->button_SHOP && bar->button_ACHIVE);
  for (ButtonCustomNew* b : {bar->button_SHOP, bar->button_ACHIVE}) {
    b->EventClick();
    CheckListInFrame(WindowGUI::Live(menu()->first_window), "menu, " + b->typeButton->_text);
    PressKey(SDL_SCANCODE_ESCAPE);
    Frames(5);
  }
}

TEST_F(WindowListsTest, TheSteamBadgeShowsTheFullTimeBeforeEveryLaunch) {
  const std::string full = std::to_string(static_cast<int>(data().TIME_ROUND_GAME));
  model().current_style("steam");
  model().current_level("1");
  ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first round" : "after a replay");
    Frames(5);
    auto* badge = world().FindFirst<GUI_SteamTimes>();
    ASSERT_TRUE(badge && badge->textValue);
    EXPECT_EQ(badge->textValue->text, full) << "before the launch";
    GameManager* gm = FindGameManager(world());
    ASSERT_TRUE(gm && gm->inputControl && gm->level);
    gm->inputControl->EventJoystick({0, 1}, 0.8f);
    Frames(150);  // three seconds of play
    EXPECT_NE(badge->textValue->text, full) << "the time runs";
    gm->level->eventGameOver.Invoke(false);
    Frames(3);
    ASSERT_EQ(screen(), screens().SCREEN_WINDOW_LOSE);
    engine::Ref<GameManager> old(gm);
    for (ButtonCustomNew* b : WindowGUI::Live(world().FindFirst<ManagerGUI>()->second_window)->buttons)
      if (b->typeButton == buttons().BUTTON_HOME) b->EventClick();  // the replay button
    for (int i = 0; i < 200 && (old.Get() || !FindGameManager(world())); ++i) Frames(1);
    ASSERT_TRUE(FindGameManager(world()));
  }
}

}  // namespace

namespace {

// A tiered achievement's title names the tier its bar counts to, not the last one.
TEST_F(WindowListsTest, AchievementTitlesNameTheTierInPlay) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  GUI_TopBox* bar = nullptr;
  for (GUI_TopBox* t : world().FindAll<GUI_TopBox>())
    if (t->IsVisible() && !t->node()->IsDestroyPending()) bar = t;
  ASSERT_TRUE(bar && bar->button_ACHIVE);
  bar->button_ACHIVE->EventClick();
  Frames(30);
  int checked = 0;
  for (AchievementViewUI* row : world().FindAll<AchievementViewUI>()) {
    if (!row->data || !row->header) continue;
    const AchievementData& a = row->data->Data;
    if (a.id.rfind("daily_", 0) != 0) continue;
    const std::string target = std::to_string(static_cast<int>(row->data->GetTargetValue()));
    EXPECT_NE(row->header->text.find(target), std::string::npos)
        << a.id << ": \"" << row->header->text << "\" names the tier of " << target;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the daily tasks are listed";
}

}  // namespace
