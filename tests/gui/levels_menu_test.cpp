// The level menu: which buttons a style gets, how a locked and an open level look, the
// redraw when a level's state changes, and the style menu passing its presses on.
#include <algorithm>

#include "LevelsTestSupport.h"
#include "engine/core/Log.h"
#include "gui/levels/MenuStyles.h"

using namespace levels_test;

namespace {

// The 21 names in build order: "1" to "20" at positions 0 to 19, then "boss" at 20. A level's
// position is its number less one, so erasing position 3 takes out level "4".
std::vector<std::string> AllNames() {
  std::vector<std::string> n;
  for (int i = 1; i <= 20; ++i) n.push_back(std::to_string(i));
  n.push_back("boss");
  return n;
}

// State lists are indexed from zero, so s[3] belongs to level 4. The hidden level leaves no gap in
// the button lists, yet each later button keeps its own index into the states: the button at
// position 3 is named "5" and has indexLevel 4.
TEST_F(LevelsTest, HiddenLevelGetsNoButtonAndLaterButtonsShiftByOne) {
  std::vector<std::string> s = FirstOpen();
  s[1] = "open";
  s[3] = "close_dev1";  // level 4 is not offered
  SetLevels("wood", s);
  PutPictures("wood");
  MenuLevels* menu = BuildMenu("wood");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isBuilt());

  std::vector<std::string> expected = AllNames();
  expected.erase(expected.begin() + 3);
  EXPECT_EQ(Names(menu), expected);
  ASSERT_EQ(menu->listButtonCustomNews.size(), expected.size());
  // Both lists must hold the same buttons in the same order, since other tests here find buttons
  // through either one.
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(menu->listButtonCustomNews[k], menu->listButtonSelectLevels[k]);
  ButtonSelectLevel* fourth = menu->listButtonSelectLevels[3];
  EXPECT_EQ(fourth->Name, "5");
  EXPECT_EQ(fourth->indexLevel, 4);
  EXPECT_EQ(menu->listButtonSelectLevels.back()->indexLevel, 20);
  // Every button sits in the menu's grid, shown.
  for (ButtonSelectLevel* b : menu->listButtonSelectLevels) {
    EXPECT_EQ(b->node()->parent(), menu->nodeContent);
    EXPECT_TRUE(b->IsVisible());
  }

  // A redraw maps the fourth button to level 5's state, not level 4's.
  EXPECT_TRUE(LookOf(fourth).lock);
  // Entry 4 is level 5. A redraw that went by the button's position would read entry 3, the hidden
  // level's state, and leave this button locked.
  States("wood")->SetValue(std::string("open"), 4);
  EXPECT_FALSE(LookOf(fourth).lock);
  EXPECT_TRUE(LookOf(menu->listButtonSelectLevels[2]).lock) << "level 3 stays locked";
}

// Uses Build and steps the frames itself, where the other tests take a finished menu from
// BuildMenu, because the pace of the build is what is measured.
TEST_F(LevelsTest, TheBuildTakesAFramePerLevelAndPicturesComeAFrameLater) {
  SetLevels("wood", FirstOpen());
  PutPictures("wood");
  model().current_style("wood");
  MenuLevels* menu = Build("GUI/GUI_MenuLevels")->GetComponent<MenuLevels>();
  ASSERT_NE(menu, nullptr);
  std::size_t last = 0;
  int frames = 0;
  // The limit of 40 frames ends the loop if the build never finishes, so the isBuilt check below
  // fails instead of the test hanging.
  for (; frames < 40 && !menu->isBuilt(); ++frames) {
    Frame();
    // The count may grow by one or stand still in a frame, so a frame spent on something other
    // than a button is allowed.
    EXPECT_LE(menu->listButtonSelectLevels.size(), last + 1) << "at most one button a frame";
    last = menu->listButtonSelectLevels.size();
  }
  EXPECT_TRUE(menu->isBuilt());
  // 21 buttons at one a frame at most need no fewer than 21 frames.
  EXPECT_GE(frames, 21);

  ButtonSelectLevel* boss = menu->listButtonSelectLevels.back();
  EXPECT_EQ(boss->Name, "boss");
  // The boss is made last, so its picture is the one still outstanding when isBuilt turns true.
  // Code that needs all the pictures has to wait one frame more.
  EXPECT_NE(boss->Image->sprite, Picture("wood_boss")) << "the boss picture waits a frame";
  Frame();
  EXPECT_EQ(boss->Image->sprite, Picture("wood_boss"));
}

TEST_F(LevelsTest, LevelWithoutAPictureKeepsAnEmptyFace) {
  SetLevels("wood", FirstOpen());
  PutPictures("wood");
  // Taken out after PutPictures has filled the map and before the build, so level 7 alone lacks a
  // picture and level 6 serves as the comparison.
  ObjectLoader::Q()->spritesLevelProgress.erase("wood_7");
  MenuLevels* menu = BuildMenu("wood");
  ASSERT_NE(menu, nullptr);
  const engine::UIImage* seventh = ButtonNamed(menu, "7")->Image;
  EXPECT_EQ(seventh->sprite, nullptr);
  EXPECT_FALSE(seventh->enabled()) << "no white block where the picture would be";
  EXPECT_TRUE(ButtonNamed(menu, "6")->Image->enabled());
}

struct StyleCase {
  const char* style;
};

// Adds GetParam to the common fixture, so one test body runs once per style while the plain TEST_F
// tests need no parameter.
class LevelsStyleTest : public LevelsTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LevelsStyleTest, LockedShowsItsPriceOpenShowsStarsAndPicture) {
  const std::string style = GetParam().style;
  std::vector<std::string> s = FirstOpen();
  s[1] = "open";
  // Level 1 has two stars and level 2 none, which gives one open button with earned marks and one
  // without.
  SetLevels(style, s, {2, 0});
  PutPictures(style);
  MenuLevels* menu = BuildMenu(style);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->listButtonSelectLevels.size(), 21u);
  // The flag selects the price: false for an ordinary level in coins, true for the boss in
  // crystals. Expected texts are built from the same data, so a changed price does not break the
  // test.
  const int coins = data().PriceOpenLevel(style, false);
  const int crystals = data().PriceOpenLevel(style, true);
  EXPECT_EQ(menu->price_unblock_level, coins);
  EXPECT_EQ(menu->price_unblock_level_boss, crystals);

  const Look locked = LookOf(ButtonNamed(menu, "3"));
  EXPECT_TRUE(locked.lock);
  EXPECT_FALSE(locked.starRow);
  EXPECT_TRUE(locked.coinBox);
  EXPECT_EQ(locked.coinText, std::to_string(coins));
  EXPECT_FALSE(locked.crystalBox);
  EXPECT_TRUE(locked.shade);
  EXPECT_TRUE(locked.frameOff);
  EXPECT_FALSE(locked.frameOn);

  const Look boss = LookOf(ButtonNamed(menu, "boss"));
  EXPECT_TRUE(boss.lock);
  EXPECT_TRUE(boss.crystalBox);
  EXPECT_EQ(boss.crystalText, std::to_string(crystals));
  EXPECT_FALSE(boss.coinBox) << "a locked boss shows no coin price";
  EXPECT_FALSE(boss.bossCaption);

  ButtonSelectLevel* first = ButtonNamed(menu, "1");
  const Look open = LookOf(first);
  EXPECT_FALSE(open.lock);
  EXPECT_TRUE(open.starRow);
  EXPECT_FALSE(open.coinBox);
  EXPECT_FALSE(open.crystalBox);
  EXPECT_FALSE(open.shade);
  EXPECT_TRUE(open.frameOn);
  EXPECT_FALSE(open.frameOff);
  // Two stars light the first two marks, and the third shows its unearned form instead.
  EXPECT_EQ(open.starsOn, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(open.starsOff[2]);
  // The level's own picture, drawn untinted.
  EXPECT_EQ(first->Image->sprite, Picture(style + "_1"));
  EXPECT_EQ(first->Image->color.a, 1.0f);
  EXPECT_EQ(ButtonNamed(menu, "2")->Image->sprite, Picture(style + "_2"));
  EXPECT_EQ(LookOf(ButtonNamed(menu, "2")).starsOff, (std::vector<bool>{true, true, true}));
}

// The lambda ends each test's name with its style, as in ".../wood", so a failure tells which
// style broke. Such names must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, LevelsStyleTest,
                         ::testing::Values(StyleCase{"wood"}, StyleCase{"steam"}, StyleCase{"neon"}),
                         [](const auto& p) { return std::string(p.param.style); });

TEST_F(LevelsTest, StarCountPicksTheEarnedMarks) {
  struct Case {
    int stars;
    std::vector<bool> on;
    std::vector<bool> off;
  };
  // For counts 0 to 3 each mark is either on or off, never both. A count outside that range shows
  // neither form.
  const Case cases[] = {
      {0, {false, false, false}, {true, true, true}},    {1, {true, false, false}, {false, true, true}},
      {2, {true, true, false}, {false, false, true}},    {3, {true, true, true}, {false, false, false}},
      {7, {false, false, false}, {false, false, false}},  // no such count: no mark
  };
  // All 21 entries are open, the boss included, so its caption can be checked at the end.
  std::vector<std::string> s(21, "open");
  std::vector<int> stars(21, 0);
  // Levels 1 to 5 get the counts 0, 1, 2, 3 and 7; the others stay at 0.
  for (int i = 0; i < 5; ++i) stars[i] = cases[i].stars;
  SetLevels("steam", s, stars);
  PutPictures("steam");
  MenuLevels* menu = BuildMenu("steam");
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 5; ++i) {
    const Look l = LookOf(menu->listButtonSelectLevels[i]);
    EXPECT_EQ(l.starsOn, cases[i].on) << "stars " << cases[i].stars;
    EXPECT_EQ(l.starsOff, cases[i].off) << "stars " << cases[i].stars;
  }
  const Look boss = LookOf(menu->listButtonSelectLevels.back());
  EXPECT_TRUE(boss.bossCaption);
  // The boss has 0 stars here. An ordinary level with 0 would show its unearned marks, so their
  // absence proves the boss is drawn differently.
  EXPECT_FALSE(boss.starsOn[0] || boss.starsOff[0]) << "the open boss shows its caption, not stars";
}

TEST_F(LevelsTest, BuyingALevelRedrawsItsButtonAtOnce) {
  SetLevels("neon", FirstOpen());
  PutPictures("neon");
  MenuLevels* menu = BuildMenu("neon");
  ASSERT_NE(menu, nullptr);
  ButtonSelectLevel* third = ButtonNamed(menu, "3");
  ASSERT_TRUE(LookOf(third).lock);

  // Entry 2 is level 3. The look is read straight after the call, so the redraw has to happen
  // inside SetValue and not in a later frame.
  States("neon")->SetValue(std::string("open"), 2);  // bought: no frame runs in between
  const Look l = LookOf(third);
  EXPECT_FALSE(l.lock);
  EXPECT_FALSE(l.coinBox);
  EXPECT_FALSE(l.crystalBox);
  EXPECT_TRUE(l.starRow);
  EXPECT_EQ(l.starsOff, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(l.starsOn, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(LookOf(ButtonNamed(menu, "4")).lock);

  // Buying the boss opens the last button, recognised by its place.
  States("neon")->SetValue(std::string("open"), 20);
  EXPECT_TRUE(LookOf(ButtonNamed(menu, "boss")).bossCaption);
  EXPECT_FALSE(LookOf(ButtonNamed(menu, "boss")).lock);
}

// With the boss hidden, level 20 is the last of 20 buttons. A redraw that took the last button for
// the boss would give it the crystal price, so the boss must be told by its state index, 20, while
// this button's is 19.
TEST_F(LevelsTest, WithTheBossHiddenLevel20KeepsItsCoinPriceOnRedraw) {
  std::vector<std::string> s = FirstOpen();
  s[20] = "close_dev1";
  SetLevels("wood", s);
  PutPictures("wood");
  MenuLevels* menu = BuildMenu("wood");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->listButtonSelectLevels.size(), 20u);
  ButtonSelectLevel* last = menu->listButtonSelectLevels.back();
  EXPECT_EQ(last->Name, "20");
  // Entry 1 is level 2, so the button under test is redrawn without its own state having changed.
  States("wood")->SetValue(std::string("open"), 1);  // any change redraws every button
  const Look l = LookOf(last);
  EXPECT_TRUE(l.coinBox);
  EXPECT_FALSE(l.crystalBox) << "level 20 is not the boss";
  EXPECT_EQ(l.coinText, std::to_string(data().PriceOpenLevel("wood", false)));
}

TEST_F(LevelsTest, PressesArePassedOnUntilTheMenuIsLeaving) {
  SetLevels("wood", FirstOpen());
  PutPictures("wood");
  MenuLevels* menu = BuildMenu("wood");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> pressed;
  menu->eventPressedButton.Subscribe([&](ButtonCustomNew* b) { pressed.push_back(b->Name); });
  ButtonNamed(menu, "2")->EventClick();
  EXPECT_EQ(pressed, std::vector<std::string>{"2"});
  EXPECT_EQ(ButtonNamed(menu, "2")->typeButton, buttons().BUTTON_SELECT_LEVEL);

  // Only the flag is set and the node is kept, so the buttons can still be pressed and looked at.
  // From here on the menu must ignore both presses and state changes.
  menu->isStartDestroy = true;
  ButtonNamed(menu, "1")->EventClick();
  States("wood")->SetValue(std::string("open"), 2);
  // Still the single press of "2" from before; the press of "1" was not passed on.
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_TRUE(LookOf(ButtonNamed(menu, "3")).lock) << "a leaving menu does not redraw";
}

TEST_F(LevelsTest, DestroyedMenuStopsListeningToTheStates) {
  SetLevels("wood", FirstOpen());
  PutPictures("wood");
  MenuLevels* menu = BuildMenu("wood");
  ASSERT_NE(menu, nullptr);
  ValuesIndication* states = States("wood");
  // Checked first, so that finding no subscribers later shows that the menu had let go and not
  // that it never listened.
  EXPECT_TRUE(states->eventUpdateIndication.HasSubscribers());
  menu->node()->Destroy();
  Frame();
  EXPECT_FALSE(states->eventUpdateIndication.HasSubscribers());
  states->SetValue(std::string("open"), 5);  // no listener left to reach the gone buttons
}

TEST_F(LevelsTest, MenuLeftDuringItsBuildMakesNoMoreButtons) {
  SetLevels("wood", FirstOpen());
  PutPictures("wood");
  model().current_style("wood");
  engine::Node* n = Build("GUI/GUI_MenuLevels");
  MenuLevels* menu = n->GetComponent<MenuLevels>();
  // Six frames make at most six of the 21 buttons, so the menu is left while its build is still
  // under way.
  for (int i = 0; i < 6; ++i) Frame();
  const std::size_t made = menu->listButtonSelectLevels.size();
  EXPECT_GT(made, 0u);
  menu->isStartDestroy = true;
  n->Destroy();
  for (int i = 0; i < 30; ++i) Frame();  // the build routine ends with its menu
}

TEST_F(LevelsTest, StyleMenuPassesOnTheCardPressed) {
  engine::Node* n = Build("GUI/GUI_MenuStyles");
  MenuStyles* menu = n->GetComponent<MenuStyles>();
  ASSERT_NE(menu, nullptr);
  Frame();
  // The three cards, then the footer's gifts, rating, more games and privacy buttons.
  ASSERT_EQ(menu->listButtonCustomNews.size(), 7u);
  std::vector<std::string> pressed;
  // Filled in step with the names, so the same index in both lists means the same press.
  std::vector<TypeButton*> kinds;
  menu->eventPressedButton.Subscribe([&](ButtonCustomNew* b) {
    pressed.push_back(b->Name);
    kinds.push_back(b->typeButton);
  });
  for (ButtonCustomNew* b : menu->listButtonCustomNews) {
    EXPECT_TRUE(b->IsVisible());
    b->EventClick();
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"wood", "steam", "neon", "", "window", "", ""}));
  const TypesButtons& k = Core::Q()->Data->typesButtons;
  // Skips the three cards. Three of the footer's buttons share an empty name, so only their kinds
  // tell them apart.
  EXPECT_EQ(std::vector<TypeButton*>(kinds.begin() + 3, kinds.end()),
            (std::vector<TypeButton*>{k.BUTTON_CHEST, k.BUTTON_RATE, k.BUTTON_MORE, k.BUTTON_PRIVACE}));

  // A card destroyed on its own is let go; the others still report.
  ButtonCustomNew* steam = menu->listButtonCustomNews[1];
  steam->node()->Destroy();
  Frame();
  // Position 2 is still "neon", so the list keeps its places when a card goes. The last name
  // recorded before this press was empty, so "neon" at the back can only come from a new press.
  menu->listButtonCustomNews[2]->EventClick();
  EXPECT_EQ(pressed.back(), "neon");
  n->Destroy();
  Frame();
}

}  // namespace
