// The words of the dialogs name what they are about: the ball or level offered with its
// price (in the number form each language asks for), and a timed round's lose window
// says the time ran out; through the real shop, level menu and round, in both languages.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/Text.h"
#include "gui/DialogTexts.h"
#include "gui/GUI_TopBox.h"
#include "gui/ManagerGUI.h"
#include "gui/TLabel.h"
#include "gui/TLabelLocalize.h"
#include "gui/shop/GUIWindow_Shop.h"
#include "input/InputControl.h"
#include "table/Level.h"

namespace {

using gui_test::MenuSceneTest;

// Finds whichever dialog is open, in a round or in the menu, and gathers its words so that tests
// can search them for an expected sentence.
class DialogTextsTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    // Tests switch to Russian, and a failed ASSERT leaves the body early, so English is restored
    // here and not at the end of a test.
    if (TLabelLocalize::isActive()) TLabelLocalize::Instance()->Language(::Language::EN);
    MenuSceneTest::TearDown();
  }
  WindowGUI* OpenDialog() {
    // In a round the dialog slot belongs to ManagerGUI; without one, the menu's own slot is used.
    if (ManagerGUI* g = world().FindFirst<ManagerGUI>()) return WindowGUI::Live(g->second_window);
    return menu() ? WindowGUI::Live(menu()->second_window) : nullptr;
  }
  // Every text the open dialog shows, one per line.
  std::string Texts() {
    std::string all;
    WindowGUI* d = OpenDialog();
    // A missing dialog gives a text that matches no expected sentence and explains itself in the
    // failure message.
    if (!d) return "<no dialog>";
    for (engine::Text* t : world().FindAll<engine::Text>()) {
      bool inside = false;
      // Climbs from the text towards the root and stops once it meets the dialog's node, so texts
      // at any depth count and those of the screen behind do not.
      for (engine::Node* n = t->node(); n && !inside; n = n->parent()) inside = n == d->node();
      if (inside) all += t->text + "\n";
    }
    return all;
  }
  void OpenMenuShop() {
    OpenMenu();
    Button("wood")->EventClick();
    Settle();
    // There can be more than one top box, so only a visible one with a shop button is pressed.
    for (GUI_TopBox* t : world().FindAll<GUI_TopBox>())
      if (t->IsVisible() && t->button_SHOP) t->button_SHOP->EventClick();
    Frames(5);
  }
  // Ball numbers start at 1 and the stored values at 0. `state` is a std::string on purpose:
  // SetValue also takes a bool, and a bare const char* would convert to that first.
  void PressBall(int number, const std::string& state, int price) {
    ValuesIndication* balls = Value(data().typesIndication.INDICATION_BALLS);
    balls->SetValue(state, number - 1);
    balls->SetValue(price, number - 1);
    // Lets the open shop take up the new state and price before the ball is pressed.
    Frames(2);
    auto* shop = dynamic_cast<GUIWindow_Shop*>(WindowGUI::Live(menu()->first_window));
    ASSERT_TRUE(shop);
    for (ButtonCustomNew* b : shop->listButtonCustomNews)
      if (b->Name == std::to_string(number)) b->EventClick();
    Frames(3);
  }
};

struct BallCase {
  ::Language language;
  const char* state;
  int price;
  const char* expected;
};

TEST_F(DialogTextsTest, ShopDialogsNameTheBallAndItsPrice) {
  OpenMenuShop();
  // The balance covers every price below, so the offer to buy opens and not the one about too few
  // coins or crystals.
  SetCoins(100000);
  SetCrystals(100);
  // The numbers are picked for their word forms: English 1 is singular, while Russian 21 takes the
  // form of 1, 22 the form of 2, and 3500 the form of 5. An empty state stands for a ball already
  // owned, so its dialog names no price.
  const BallCase cases[] = {
      {::Language::EN, "coin", 1000, "Buy ball 6 for 1000 coins?"},
      {::Language::EN, "crystal", 1, "Buy ball 6 for 1 crystal?"},
      {::Language::EN, "", 0, "Play with ball 6?"},
      {::Language::RU, "coin", 3500, "Купить мяч 6 за 3500 монет?"},
      {::Language::RU, "crystal", 22, "Купить мяч 6 за 22 кристалла?"},
      {::Language::RU, "crystal", 21, "Купить мяч 6 за 21 кристалл?"},
  };
  for (const BallCase& c : cases) {
    SCOPED_TRACE(c.expected);
    TLabelLocalize::Instance()->Language(c.language);
    PressBall(6, c.state, c.price);
    EXPECT_NE(Texts().find(c.expected), std::string::npos) << Texts();
    // The dialog must be gone before the next ball is pressed, or the next case could read the old
    // words.
    PressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(OpenDialog());
  }
}

TEST_F(DialogTextsTest, UnlockLevelDialogNamesTheLevelAndItsPrice) {
  OpenMenu();
  Button("wood")->EventClick();
  Settle();
  Frames(30);
  SetCoins(100000);
  SetCrystals(100);
  // Prices come from the game's data, so retuning them does not break the test. The flag picks the
  // boss price, which is in crystals where an ordinary level's is in coins.
  const std::string price = std::to_string(data().PriceOpenLevel("wood", false));
  const std::string boss = std::to_string(data().PriceOpenLevel("wood", true));
  for (auto [level, expected] : {std::pair<std::string, std::string>{"4", "Unlock level 4 for " + price + " coins?"},
                                 {"boss", "Unlock the boss level for " + boss + " crystals?"}}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(Button(level));
    Button(level)->EventClick();
    Frames(3);
    EXPECT_NE(Texts().find(expected), std::string::npos) << Texts();
    PressKey(SDL_SCANCODE_ESCAPE);
  }
}

TEST_F(DialogTextsTest, ASteamRoundsLoseWindowSaysWhetherTheTimeRanOut) {
  for (bool timeOut : {true, false}) {
    // The scene is loaded anew for each ending, so the second round does not inherit the first
    // one's lose window.
    SCOPED_TRACE(timeOut ? "time ran out" : "ball lost");
    model().current_style("steam");
    model().current_level("1");
    ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
    Frames(3);
    GameManager* gm = FindGameManager(world());
    ASSERT_TRUE(gm && gm->inputControl && gm->level);
    gm->inputControl->EventJoystick({0, 1}, 0.8f);
    Frames(2);
    if (timeOut) {
      // Leaves a hundredth of a second on the clock, so the round ends through its own timer. The
      // other branch ends it as lost directly, with time still left.
      model().Timer = 0.01f;
      Frames(3);
    } else {
      gm->level->eventGameOver.Invoke(false);
      Frames(3);
    }
    const std::string texts = Texts();
    // Each phrase must be present exactly when its cause applies, so a window showing both or
    // neither fails.
    EXPECT_EQ(texts.find("Time's up") != std::string::npos, timeOut) << texts;
    EXPECT_EQ(texts.find("Out of balls") != std::string::npos, !timeOut) << texts;
  }
}

// In Russian the last digit decides, except in the teens: 1 and 21 take _1 but 11 takes _5; 2 and
// 24 take _2 but 12 takes _5. In English only 1 takes _1, so 0 and 21 take _5.
TEST(PluralSuffixTest, NumbersTakeTheirLanguagesForm) {
  struct Case {
    int n;
    bool russian;
    const char* suffix;
  };
  for (const Case& c : {Case{1, true, "_1"}, Case{21, true, "_1"}, Case{11, true, "_5"}, Case{2, true, "_2"},
                        Case{24, true, "_2"}, Case{12, true, "_5"}, Case{5, true, "_5"}, Case{1000, true, "_5"},
                        Case{1, false, "_1"}, Case{21, false, "_5"}, Case{2, false, "_5"}, Case{0, false, "_5"}})
    EXPECT_EQ(gui::PluralSuffix(c.n, c.russian), c.suffix) << c.n << (c.russian ? " ru" : " en");
}

// Marks count from 1, so {1} takes the first argument. The text must be filled in one pass:
// replacing one argument after another would turn "{1} {2}" with "{2}" and "b" into "b b".
TEST(TLabelFillTest, ArgumentsReplaceTheirMarksOnly) {
  EXPECT_EQ(TLabel::Fill("Buy ball {1} for {2}?", {"5", "1000 coins"}), "Buy ball 5 for 1000 coins?");
  EXPECT_EQ(TLabel::Fill("{1} and {1}", {"x"}), "x and x");
  EXPECT_EQ(TLabel::Fill("{1} {2}", {"{2}", "b"}), "{2} b") << "what an argument puts in is not filled again";
  EXPECT_EQ(TLabel::Fill("{3} {x} {}", {"a"}), "{3} {x} {}") << "marks without an argument stay";
  EXPECT_EQ(TLabel::Fill("no marks", {"a"}), "no marks");
}

}  // namespace
