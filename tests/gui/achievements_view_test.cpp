// The achievements list: daily and regular headers, one row per live achievement with
// its localized title, progress, bar, level marks and reward; claiming by a tap pays and
// redraws the row; secret rows stay covered until reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "achievements/Achievement.h"
#include "achievements/AchievementsManager.h"
#include "core/Library.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNew.h"
#include "gui/GUILoader.h"
#include "gui/TLabel.h"
#include "gui/TLabelLocalize.h"
#include "gui/achievements/AchievementViewManager.h"
#include "gui/achievements/AchievementViewUI.h"
#include "gui/achievements/WindowGUI_Achiev.h"

namespace {

// Checks the achievements window against a manager filled with known descriptions. Each test
// starts the manager first, then opens the window and runs a frame, because the list builds its
// rows from the manager's achievements. Progress then goes in through the manager's static calls
// and claims through a row's button, and the open row is read back at once, without another frame.
// The last tests use the game's own descriptions and the progress formatter alone.
AchievementData Cash(std::string id, EnSpecialType kind, EnTypeReward type, std::vector<LevelInt> levels) {
  AchievementData d;
  d.id = std::move(id);
  d.specialType = kind;
  d.typeReward = type;
  d.rewardCash = std::move(levels);
  return d;
}

class AchievementsViewTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fixed day and a pick of index 0 keep anything chosen by date or chance the same on every
    // run.
    AchievementsManager::dayOfYearClock = [] { return 100; };
    AchievementsManager::pickRandomIndex = [](int) { return 0; };
  }
  void TearDown() override {
    // These hooks are static and outlive the fixture, so they are cleared here to keep later tests
    // from running with the fixed day and pick.
    AchievementsManager::dayOfYearClock = nullptr;
    AchievementsManager::pickRandomIndex = nullptr;
    GuiTest::TearDown();
  }
  // Replaces the manager the core may have started with one holding these descriptions.
  AchievementsManager* StartManager(std::vector<AchievementData> d, int daily) {
    // The old manager has to go first, so that the one registered afterwards is the one made here.
    if (AchievementsManager* old = AchievementsManager::Registered()) old->node()->Destroy();
    auto* m = world().CreateWith<AchievementsManager>("AchievementsManager");
    // The path is emptied and the data filled in before Q() is called, so the manager works from
    // these descriptions and not from a file. The result can be null, which is why tests assert on
    // it.
    m->descriptionsPath.clear();
    m->achievementsData = std::move(d);
    m->countShowDailyAchievement = daily;
    return AchievementsManager::Q();
  }
  // The window opened as the scene controller does; its list fills on the next frame.
  WindowGUI_Achiev* Open() {
    auto* w = dynamic_cast<WindowGUI_Achiev*>(GUILoader::Q()->GetWindow(windows().WINDOW_ACHIEV));
    if (!w) return nullptr;
    Library::SetParentPrototype(w->node(), canvas()->node());
    w->SetRect();
    // The list is looked up only after this frame. If the window can't be made, the function
    // returns earlier and list keeps its previous value, so callers check both the window and
    // list.
    Frame();
    list = w->node()->GetComponentInChildren<AchievementViewManager>();
    return w;
  }
  // The list's children in order: "H:<label>" for a header, the row's id otherwise.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& child : list->node()->children()) {
      engine::Node* c = child.get();
      // A child waiting to be destroyed is still among the children, but is no longer part of what
      // the list shows.
      if (c->IsDestroyPending()) continue;
      // The row component is tested before the label, since a row may hold labels of its own and
      // would otherwise be reported as a header.
      if (auto* v = c->GetComponent<AchievementViewUI>()) out.push_back(v->id_loc);
      else if (auto* l = c->GetComponentInChildren<TLabel>()) out.push_back("H:" + l->keyLocalization);
    }
    return out;
  }
  // Gives the first row with this id, or null if the list has none; list must already be set by
  // Open().
  AchievementViewUI* Row(const std::string& id) const {
    for (const auto& c : list->node()->children())
      if (auto* v = c->GetComponent<AchievementViewUI>())
        if (v->id_loc == id) return v;
    return nullptr;
  }
  // An image can be hidden by its own switch or by an inactive parent, so both are checked.
  static bool Drawn(engine::UIImage* i) { return i->enabled() && i->node()->activeInHierarchy(); }
  static bool Active(engine::Component* c) { return c->node()->activeInHierarchy(); }

  AchievementViewManager* list = nullptr;
};

// Each pair is a target and its reward: {10, 50} pays 50 once progress reaches 10. The set covers
// a daily with two levels, a regular one with three, one with a single level, and a secret.
std::vector<AchievementData> SomeAchievements() {
  return {Cash("daily_200bolts", EnSpecialType::DAILY, EnTypeReward::MONEY, {{10, 50}, {20, 80}}),
          Cash("base_3_win3stars", EnSpecialType::NONE, EnTypeReward::CRYSTAL, {{10, 2}, {20, 4}, {30, 6}}),
          Cash("base_4_winboss", EnSpecialType::NONE, EnTypeReward::MONEY, {{5, 100}}),
          Cash("secret_3_market", EnSpecialType::SECRET, EnTypeReward::CRYSTAL, {{1, 3}})};
}

TEST_F(AchievementsViewTest, DailyHeaderAndDailiesThenRegularHeaderAndTheRest) {
  ASSERT_TRUE(StartManager(SomeAchievements(), 1));
  ASSERT_TRUE(Open() && list);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"H:achievements_daily", "daily_200bolts", "H:achievements_regular",
                                               "base_3_win3stars", "base_4_winboss", "secret_3_market"}));
}

TEST_F(AchievementsViewTest, WithNoDailiesThereIsNoDailyHeader) {
  auto d = SomeAchievements();
  // The daily entry is the first one, so erasing it leaves only regular and secret achievements.
  d.erase(d.begin());
  ASSERT_TRUE(StartManager(d, 0));
  ASSERT_TRUE(Open() && list);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"H:achievements_regular", "base_3_win3stars", "base_4_winboss",
                                               "secret_3_market"}));
}

TEST_F(AchievementsViewTest, RowShowsTitleProgressBarMarksAndReward) {
  ASSERT_TRUE(StartManager(SomeAchievements(), 1));
  // Progress is added before the window opens, so this checks what a row shows when it is first
  // built, not how it updates.
  AchievementsManager::AddLevel("base_3_win3stars", 3);
  ASSERT_TRUE(Open() && list);
  AchievementViewUI* row = Row("base_3_win3stars");
  ASSERT_TRUE(row);
  Frame();
  EXPECT_EQ(row->header->text, "Three stars") << "the title is localized by the id";
  EXPECT_EQ(row->headerString, "Achievement_base_3_win3stars");
  EXPECT_EQ(row->header_sub->text, "3/10");
  // Progress 3 of the first target 10 fills 0.3 of the bar. The reward below is 2, from the first
  // pair {10, 2}, and the button stays inactive because 3 is short of 10.
  EXPECT_FLOAT_EQ(row->bar->fillAmount, 0.3f);
  EXPECT_EQ(row->textReward->text, "2");
  EXPECT_EQ(row->iconReward->sprite, row->noActiveCrystal);
  EXPECT_EQ(row->backButton->sprite, row->noActiveButton);
  ASSERT_EQ(row->pointsLevels.size(), 5u);
  // The row has five mark images but this achievement has three levels, so marks 0 to 2 are drawn
  // and 3 and 4 are not.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Drawn(row->pointsLevels[i]), i < 3) << "mark " << i;
  EXPECT_FALSE(Active(row->secret->GetComponent<engine::UIImage>()));

  // A single level shows no marks.
  AchievementViewUI* boss = Row("base_4_winboss");
  ASSERT_TRUE(boss);
  for (engine::UIImage* m : boss->pointsLevels) EXPECT_FALSE(Drawn(m));
  EXPECT_EQ(boss->header_sub->text, "0/5");
}

TEST_F(AchievementsViewTest, TapClaimsPaysAndRedrawsUntilTheLastLevel) {
  AchievementsManager* m = StartManager(SomeAchievements(), 1);
  ASSERT_TRUE(m);
  ASSERT_TRUE(Open() && list);
  AchievementViewUI* row = Row("daily_200bolts");
  ASSERT_TRUE(row);
  auto* button = row->node()->GetComponent<ButtonCustomNew>();
  ASSERT_TRUE(button);
  const int coins = model().Coin();

  button->EventClick();  // not reached: nothing happens
  EXPECT_EQ(model().Coin(), coins);
  EXPECT_EQ(row->backButton->sprite, row->noActiveButton);

  // 12 passes the first target of 10 but not the second of 20. The claim therefore pays 50 once,
  // keeps the progress at 12, moves the row on to 12/20 with reward 80, and leaves the button
  // inactive again.
  AchievementsManager::AddLevel("daily_200bolts", 12);
  EXPECT_EQ(row->backButton->sprite, row->activeButton) << "the row follows its achievement";
  EXPECT_EQ(row->iconReward->sprite, row->activeCoin);
  EXPECT_EQ(row->header_sub->text, "12/10");
  button->EventClick();
  EXPECT_EQ(model().Coin(), coins + 50);
  EXPECT_EQ(row->header_sub->text, "12/20");
  EXPECT_EQ(row->textReward->text, "80");
  EXPECT_EQ(row->pointsLevels[0]->sprite, row->activePointLevel);
  EXPECT_EQ(row->pointsLevels[1]->sprite, row->noActivePointLevel);
  EXPECT_EQ(row->backButton->sprite, row->noActiveButton);

  // 12 + 10 = 22 reaches the second target of 20, so this claim pays 80 and the total gain is 50 +
  // 80 = 130. A further press must leave the coins unchanged.
  AchievementsManager::AddLevel("daily_200bolts", 10);
  button->EventClick();
  EXPECT_EQ(model().Coin(), coins + 130);
  EXPECT_EQ(row->textReward->text, "") << "all levels claimed";
  EXPECT_FALSE(row->backButton->enabled());
  EXPECT_FALSE(row->iconReward->enabled());
  button->EventClick();
  EXPECT_EQ(model().Coin(), coins + 130);
}

TEST_F(AchievementsViewTest, SecretStaysCoveredUntilReached) {
  ASSERT_TRUE(StartManager(SomeAchievements(), 1));
  ASSERT_TRUE(Open() && list);
  AchievementViewUI* row = Row("secret_3_market");
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->secret->activeInHierarchy());
  // Each part is checked through its node's activity in the hierarchy, so it counts as hidden even
  // when only a parent is switched off.
  for (engine::Component* c :
       std::vector<engine::Component*>{row->header, row->backHeader, row->icon, row->backButton, row->iconReward,
                                       row->textReward, row->header_sub, row->bar})
    EXPECT_FALSE(Active(c)) << c->node()->name();

  AchievementsManager::SetLevel("secret_3_market", 1);
  EXPECT_FALSE(row->secret->activeInHierarchy());
  // Two of the eight parts hidden before are missing from this list, the progress text and the
  // bar, which stay hidden after the reveal.
  for (engine::Component* c : std::vector<engine::Component*>{row->header, row->backHeader, row->icon, row->backButton,
                                                              row->iconReward, row->textReward})
    EXPECT_TRUE(Active(c)) << c->node()->name();
  EXPECT_FALSE(Active(row->header_sub)) << "a secret shows no progress";
  EXPECT_FALSE(Active(row->bar));
  EXPECT_EQ(row->backButton->sprite, row->activeButton) << "a reached secret is claimable";
  EXPECT_EQ(row->textReward->text, "3");
}

TEST_F(AchievementsViewTest, ClosedWindowsRowsLeaveTheirAchievements) {
  AchievementsManager* m = StartManager(SomeAchievements(), 1);
  ASSERT_TRUE(Open() && list);
  Achievement* a = m->Find("base_4_winboss");
  // The subscription is confirmed while the window is open; otherwise the check after closing
  // would pass even if rows never subscribed.
  ASSERT_TRUE(a && a->UpdateViewEvent.HasSubscribers());
  GUILoader::Q()->HideWindow(windows().WINDOW_ACHIEV);
  // The frame lets the closed window's removal finish before the subscription is checked again.
  Frame();
  EXPECT_FALSE(a->UpdateViewEvent.HasSubscribers());
  AchievementsManager::AddLevel("base_4_winboss", 1);  // no row to call
}

TEST_F(AchievementsViewTest, EveryAuthoredAchievementHasATitleInBothLanguages) {
  AchievementsManager* m = AchievementsManager::Q();  // the game's own descriptions
  ASSERT_TRUE(m && !m->Achievements.empty());
  for (Language lang : {Language::EN, Language::RU}) {
    // The language is set before the window opens, and the window is closed at the end of each
    // pass, so the rows are built anew with titles in that language.
    TLabelLocalize::Instance()->Language(lang);
    ASSERT_TRUE(Open() && list);
    int rows = 0;
    for (const auto& a : m->Achievements) {
      AchievementViewUI* row = Row(a->Data.id);
      ASSERT_TRUE(row) << a->Data.id;
      ++rows;
      EXPECT_NE(row->header->text, TLabelLocalize::kMissingText) << a->Data.id;
      EXPECT_FALSE(row->header->text.empty()) << a->Data.id;
    }
    EXPECT_EQ(rows, static_cast<int>(m->Achievements.size()));
    GUILoader::Q()->HideWindow(windows().WINDOW_ACHIEV);
    Frame();
  }
}

// Whole values print without a decimal part and fractions keep theirs; 1200 stays in plain digits,
// with no separator or exponent.
TEST(AchievementProgressText, WholeAndFractionalValues) {
  EXPECT_EQ(AchievementViewUI::FormatProgress(3, 10), "3/10");
  EXPECT_EQ(AchievementViewUI::FormatProgress(2.5f, 20), "2.5/20");
  EXPECT_EQ(AchievementViewUI::FormatProgress(1200, 3000), "1200/3000");
}

}  // namespace
