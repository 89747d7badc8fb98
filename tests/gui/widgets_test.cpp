/*
 * Drives the GUI widgets through the values and model settings they follow and checks what they
 * then show. Most tests build a widget on the test canvas, run a frame so that it starts up,
 * change a value with SetValue or a model setter, and read the text, fill, alpha or visibility.
 * Animated widgets are sampled after a set run time, with limits loose enough for frame steps. A
 * parameterised suite counts the subscribers of each value before, during and after a widget's
 * life, so a listener left behind shows up as a higher count.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "core/Library.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/ButtonGameMenu.h"
#include "gui/ButtonStyleSwitch.h"
#include "gui/GUI_Loader.h"
#include "engine/ui/Canvas.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GUILoader.h"
#include "gui/GUI_CountItems.h"
#include "gui/GUI_Indication_SCORE.h"
#include "gui/GUI_LoaderProgress.h"
#include "gui/GUI_TopBox.h"
#include "gui/GUI_Window_Dialog.h"
#include "gui/GuiSupport.h"
#include "gui/IndicationValue.h"

namespace {

using gui_test::GuiTest;

// Adds the helpers the widget tests share. Bar returns null when the top bar cannot be loaded, so
// callers assert on it before use.
class WidgetTest : public GuiTest {
 protected:
  GUI_TopBox* Bar(const std::string& style) {
    GUI_TopBox* bar = GUILoader::Q()->Load_GUI_TopBox(style);
    if (bar) Library::SetParentPrototype(bar->node(), canvas()->node());
    // The bar starts up during this frame, so callers get one that already follows its values.
    Frame();
    return bar;
  }
  engine::Text* MakeText(engine::Node* parent) {
    return engine::Node::Create("text", parent)->AddComponent<engine::Text>();
  }
};

TEST_F(WidgetTest, TopBarAmountsAndScoreFollowTheirValues) {
  // Other parts may listen to the coin value too, so the count is taken before the bar exists and
  // later counts are compared with it, not with zero.
  const std::size_t coinListeners = Value(ind().INDICATION_COIN)->eventUpdateIndication.SubscriberCount();
  GUI_TopBox* bar = Bar("wood");
  ASSERT_TRUE(bar && bar->indicationCoin && bar->indicationCrystal && bar->GUI_Indication_SCORE_);
  Value(ind().INDICATION_COIN)->SetValue(1250);
  Value(ind().INDICATION_CRYSTAL)->SetValue(7);
  Value(ind().INDICATION_SCORE)->SetValue(340);
  EXPECT_EQ(bar->indicationCoin->textValue->text, "1250");
  EXPECT_EQ(bar->indicationCrystal->textValue->text, "7");
  EXPECT_EQ(bar->GUI_Indication_SCORE_->textValue->text, "340");

  EXPECT_GT(Value(ind().INDICATION_COIN)->eventUpdateIndication.SubscriberCount(), coinListeners);

  // A destroyed bar stops listening, and a change after it reaches nothing of it.
  bar->node()->Destroy();
  // The count is read after a frame, once the destruction has been carried through.
  Frame();
  EXPECT_EQ(Value(ind().INDICATION_COIN)->eventUpdateIndication.SubscriberCount(), coinListeners);
  Value(ind().INDICATION_COIN)->SetValue(5);
}

TEST_F(WidgetTest, TopBarShowsTheButtonsOfEachScreen) {
  GUI_TopBox* bar = Bar("steam");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->button_BACK && bar->button_TOLEVELS && bar->button_SOUND && bar->button_ACHIVE && bar->button_SHOP &&
              bar->button_REPLAY);
  // Writes the visibility of eleven items as one string of 1s and 0s, so a failure shows the whole
  // bar at once. The order of the list gives each digit its meaning and has to match the expected
  // strings.
  auto state = [&] {
    std::string s;
    for (ItemGUI* i :
         std::vector<ItemGUI*>{bar->GUI_Indication_SCORE_, bar->button_BACK, bar->button_TOLEVELS, bar->button_SOUND,
                               bar->button_ACHIVE, bar->button_SHOP, bar->button_REPLAY, bar->indicationCoin,
                               bar->indicationCrystal, bar->indicationCoinIcon, bar->indicationCrystalIcon})
      s += i->IsVisible() ? '1' : '0';
    return s;
  };
  struct Case {
    TypeScreen* screen;
    const char* level;
    const char* expected;  // score back levels sound achive shop replay, then the four amounts
  };
  const TypesScreens& k = screens();
  // The order of the rows matters, because they run on the same bar and some screens change only
  // the score. SCREEN_WINDOW_WIN expects the buttons and amounts left by SCREEN_ACHIVE_GIFT with
  // the score turned on, and SCREEN_LOADING turns it off again. Moved behind SCREEN_SELECT_STYLE,
  // either row would find the rest hidden.
  const std::vector<Case> cases = {
      {k.SCREEN_SELECT_LEVELS, "3",
       "0011110"
       "1111"},
      {k.SCREEN_GAMEMENU, "3",
       "1101000"
       "0000"},
      {k.SCREEN_GAMEPLAY, "3",
       "1101001"
       "0000"},
      {k.SCREEN_GAMEMENU, "boss",
       "1101000"
       "0000"},
      {k.SCREEN_GAMEPLAY, "boss",
       "1101000"
       "0000"},  // no replay on the boss level
      {k.SCREEN_SHOP, "3",
       "0101000"
       "1111"},
      {k.SCREEN_ACHIVE_GIFT, "3",
       "0101000"
       "1111"},
      {k.SCREEN_WINDOW_WIN, "3",
       "1101000"
       "1111"},  // only the score changes
      {k.SCREEN_LOADING, "3",
       "0101000"
       "1111"},  // any other screen hides the score only
      {k.SCREEN_SELECT_STYLE, "3",
       "0000000"
       "0000"},
  };
  for (const Case& c : cases) {
    // The level is set before the screen, since the screen change is what picks the buttons:
    // SCREEN_GAMEPLAY shows replay on level "3" but not on "boss".
    model().current_level(c.level);
    model().typeScreenCurrent(c.screen);
    EXPECT_EQ(state(), c.expected) << c.screen->_text << " on level " << c.level;
  }
}

TEST_F(WidgetTest, ABarWithoutScoreKeepsItsButtons) {
  GUI_TopBox* bar = Bar("neon");
  ASSERT_TRUE(bar);
  model().typeScreenCurrent(screens().SCREEN_SELECT_LEVELS);
  bar->GUI_Indication_SCORE_ = nullptr;
  // The shop button is shown on SCREEN_SELECT_LEVELS and would normally be hidden on
  // SCREEN_GAMEPLAY, so finding it unchanged shows that a bar without its score skips the whole
  // switch.
  const bool shop = bar->button_SHOP->IsVisible();
  model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
  EXPECT_EQ(bar->button_SHOP->IsVisible(), shop);
}

TEST_F(WidgetTest, TopBarSlidesInAndOut) {
  GUI_TopBox* bar = Bar("wood");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isOutScreen);
  bar->Show();
  Run(0.5);
  EXPECT_FALSE(bar->isOutScreen);
  EXPECT_NEAR(bar->rc->anchoredPosition().y, bar->OFFSET_ANIMATION_SHOW, 1e-3f);
  EXPECT_FLOAT_EQ(bar->cg->alpha, 1.0f);
  // Show hands back the sequence it plays; with nothing to animate the caller still gets a
  // sequence, not null, and can go on using it.
  EXPECT_EQ(bar->Show()->itemCount(), 0u) << "already shown: an empty sequence";
  bar->Hide();
  Run(0.5);
  EXPECT_TRUE(bar->isOutScreen);
  // Hidden means moved 200 up and fully clear, so both the position and the alpha are checked.
  EXPECT_NEAR(bar->rc->anchoredPosition().y, 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(bar->cg->alpha, 0.0f);
  bar->IsShowFast(true);
  // No time runs between the call and this check: the bar must jump from y = 200 to 0 without an
  // animation.
  EXPECT_EQ(bar->rc->anchoredPosition(), engine::Vec2(0, 0));
  EXPECT_NEAR(bar->rc->sizeDelta().y, 135.0f, 1e-3f);
}

TEST_F(WidgetTest, BoostButtonFillPriceAndIcon) {
  model().current_style("neon");
  ButtonGameMenu* b = GUILoader::Q()->GetMenuGameButton(buttons().BUTTON_BOOST_LEFT);
  ASSERT_TRUE(b);
  Library::SetParentPrototype(b->node(), canvas()->node());
  ValuesIndication* boost = Value(ind().INDICATION_BOOST_LEFT);
  Frame();
  ASSERT_FALSE(b->listBack.empty());
  // The price label and the back are optional parts of a button, so they are checked before the
  // test reaches through them.
  ASSERT_TRUE(b->IndicationValuePriceUnblock);
  engine::UIImage* fill = b->listBack[0]->imageFill;
  ASSERT_TRUE(fill);

  // Cooldown: the fill shows the part of the activation time that has passed.
  boost->SetValue("wait", 0);
  boost->SetValue(data().TIME_ACTIVATE_LEFT_BOOST / 4, 0);
  // A quarter of the activation time has passed, so the fill stands at 0.25; the state "use" below
  // fills it completely although the stored time has not changed.
  EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-5f);
  boost->SetValue("use", 0);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

  // Price against the crystals held, hidden once the boost is bought.
  Value(ind().INDICATION_CRYSTAL)->SetValue(12);
  // The price is stored as a negative amount, so it is negated for display. The label reads cost,
  // slash, crystals held: a stored -20 with 12 crystals would give "20/12".
  EXPECT_EQ(b->IndicationValuePriceUnblock->textValue->text,
            std::to_string(-data().pricesValue.PRICE_CRYSTAL_NEON_LEFT_BOOST) + "/12");
  // The first bool of the boost value tells whether it is bought; only the bool changes here, and
  // the price must follow it both ways.
  boost->SetValue(false, 0);
  EXPECT_TRUE(b->IndicationValuePriceUnblock->IsVisible());
  boost->SetValue(true, 0);
  EXPECT_FALSE(b->IndicationValuePriceUnblock->IsVisible());

  // The icon follows the state string.
  GUIIconStateThree* icon = b->listGUIIconStateThree.at(0);
  boost->SetValue("notification", 0);
  EXPECT_TRUE(icon->imageOn->enabled());
  EXPECT_TRUE(icon->isAnimationIndication());
}

TEST_F(WidgetTest, BoostPriceLabelsPickTheirStylesPrice) {
  const PricesValue& p = data().pricesValue;
  struct Case {
    TypeStyle* style;
    TypeIndicationValue* boost;
    int price;
  };
  const std::vector<Case> cases = {
      {styles().STYLE_WOOD, ind().INDICATION_BOOST_LEFT, p.PRICE_CRYSTAL_WOOD_LEFT_BOOST},
      {styles().STYLE_WOOD, ind().INDICATION_BOOST_RIGHT, p.PRICE_CRYSTAL_WOOD_RIGHT_BOOST},
      {styles().STYLE_STEAM, ind().INDICATION_BOOST_LEFT, p.PRICE_CRYSTAL_STEAM_LEFT_BOOST},
      {styles().STYLE_STEAM, ind().INDICATION_BOOST_RIGHT, p.PRICE_CRYSTAL_STEAM_RIGHT_BOOST},
      {styles().STYLE_NEON, ind().INDICATION_BOOST_LEFT, p.PRICE_CRYSTAL_NEON_LEFT_BOOST},
      {styles().STYLE_NEON, ind().INDICATION_BOOST_RIGHT, p.PRICE_CRYSTAL_NEON_RIGHT_BOOST},
  };
  // Set before the labels exist and not changed again, so each label has to read the held crystals
  // when it starts and cannot wait for an update.
  Value(ind().INDICATION_CRYSTAL)->SetValue(3);
  for (const Case& c : cases) {
    engine::Node* n = engine::Node::Create("price", canvas()->node());
    auto* label = n->AddComponent<IndicationValue>();
    // Style and boost together choose the price, and both are set before the first frame because
    // the label fills its text then.
    label->TypeStyle_ = c.style;
    label->TypeIndicationValue_ = c.boost;
    label->textValue = MakeText(n);
    // A text the label would not write by itself, so a label that did nothing cannot pass by
    // chance.
    label->textValue->text = "untouched";
    Frame();
    EXPECT_EQ(label->textValue->text, std::to_string(-c.price) + "/3") << c.style->_text << " " << c.boost->text;
  }
  engine::Node* n = engine::Node::Create("other", canvas()->node());
  auto* label = n->AddComponent<IndicationValue>();
  label->TypeStyle_ = styles().STYLE_WOOD;
  label->TypeIndicationValue_ = ind().INDICATION_SCORE;
  label->textValue = MakeText(n);
  label->textValue->text = "untouched";
  Frame();
  EXPECT_EQ(label->textValue->text, "untouched") << "not a boost: nothing to show";
}

TEST_F(WidgetTest, VideoCountdownShowsMinutesAndSeconds) {
  engine::Node* n = engine::Node::Create("timer", canvas()->node());
  auto* label = n->AddComponent<IndicationValue>();
  label->textValue = MakeText(n);
  ValuesIndication v;
  // The first bool says that a cooldown is running and the first float holds the seconds left. The
  // value is a local one handed straight to the label, so no subscription or frame is involved.
  v.listBool = {true};
  v.listFloat = {0};
  struct Case {
    float seconds;
    const char* text;
  };
  // Parts of a second are cut off and seconds take two digits: 65.4 gives 1 minute and 5 seconds,
  // "1:05", and 9.9 gives "0:09", not "0:10". The zero case must stay last, as the check after the
  // loop relies on the "0:00" it leaves.
  for (const Case& c :
       {Case{65.4f, "1:05"}, Case{9.9f, "0:09"}, Case{600.0f, "10:00"}, Case{750.0f, "12:30"}, Case{0.0f, "0:00"}}) {
    v.listFloat[0] = c.seconds;
    label->UpdateValueIndication_TIMER_ADS(&v);
    EXPECT_EQ(label->textValue->text, c.text) << c.seconds;
  }
  v.listBool[0] = false;
  // With a cooldown running, 100 s would read "1:40"; the old "0:00" shows that the label was not
  // written.
  v.listFloat[0] = 100.0f;
  label->UpdateValueIndication_TIMER_ADS(&v);
  EXPECT_EQ(label->textValue->text, "0:00") << "no cooldown running: the text stays";
}

TEST_F(WidgetTest, IconStatesAndTheGlowPulse) {
  engine::Node* n = engine::Node::Create("icon", canvas()->node());
  auto* icon = n->AddComponent<GUIIconStateThree>();
  icon->imageOn = engine::Node::Create("on", n)->AddComponent<engine::UIImage>();
  icon->imageOff = engine::Node::Create("off", n)->AddComponent<engine::UIImage>();
  icon->imageGlow = engine::Node::Create("glow", n)->AddComponent<engine::UIImage>();
  // The glow starts clear so that the first pulse rises from zero.
  icon->imageGlow->color.a = 0;
  struct Case {
    const char* state;
    bool on, off, glow;
  };
  // Only "notification" pulses. "wait", "use" and the empty state look the same, with the off
  // picture shown, while "done" shows the on picture without a glow.
  for (const Case& c :
       {Case{"wait", false, true, false}, Case{"notification", true, false, true}, Case{"done", true, false, false},
        Case{"use", false, true, false}, Case{"", false, true, false}}) {
    icon->SwitchIconState(c.state);
    EXPECT_EQ(icon->imageOn->enabled(), c.on) << c.state;
    EXPECT_EQ(icon->imageOff->enabled(), c.off) << c.state;
    EXPECT_EQ(icon->isAnimationIndication(), c.glow) << c.state;
  }
  // isAnimationIndication turns false at once, but the glow picture stays enabled until its fade
  // is over, so time has to pass before this check.
  Run(0.5);
  EXPECT_FALSE(icon->imageGlow->enabled()) << "the glow is switched off when its fade ends";

  icon->SwitchIconState("notification");
  EXPECT_TRUE(icon->imageGlow->enabled());
  // One pulse rises for 0.4 s and falls for 0.4 s, so the samples at 0.4, 0.8 and 1.2 s fall on
  // its turning points. The limits are 0.9 and 0.1 because a frame need not land exactly on a
  // turn.
  Run(0.4);
  EXPECT_GT(icon->imageGlow->color.a, 0.9f) << "up after 0.4 s";
  Run(0.4);
  EXPECT_LT(icon->imageGlow->color.a, 0.1f) << "down after 0.8 s";
  Run(0.4);
  EXPECT_GT(icon->imageGlow->color.a, 0.9f) << "and again: the pulse repeats";
  icon->SwitchIconState("use");
  // Leaving the state in the middle of a pulse must end the repeat, fade the glow to zero and then
  // disable its picture.
  Run(0.5);
  EXPECT_FLOAT_EQ(icon->imageGlow->color.a, 0.0f);
  EXPECT_FALSE(icon->imageGlow->enabled());
}

TEST_F(WidgetTest, SoundIconFollowsTheSoundSetting) {
  GUI_TopBox* bar = Bar("wood");
  ASSERT_TRUE(bar && bar->button_SOUND && !bar->button_SOUND->listGUIIconStateThree.empty());
  GUIIconStateThree* icon = bar->button_SOUND->listGUIIconStateThree[0];
  ValuesIndication* sound = Value(ind().INDICATION_SOUND);
  // The first bool of the value holds the setting; both directions are tried so that the result
  // does not depend on the setting the test starts with.
  sound->SetValue(true, 0);
  EXPECT_TRUE(icon->imageOn->enabled());
  EXPECT_FALSE(icon->imageOff->enabled());
  sound->SetValue(false, 0);
  EXPECT_FALSE(icon->imageOn->enabled());
  EXPECT_TRUE(icon->imageOff->enabled());
}

TEST_F(WidgetTest, BallCountRowShowsOneIconPerBall) {
  engine::Node* n = engine::Node::Create("balls", canvas()->node());
  auto* row = n->AddComponent<GUI_CountItems>();
  // The row copies this template once per ball, so it is set before the first frame.
  row->item = engine::Resources::Get().Load<engine::Template>("GUI/GUI_BallCountItem");
  ASSERT_TRUE(row->item);
  ValuesIndication* counter = Value(ind().INDICATION_COUNTER_BALL);
  counter->SetValue(3);
  Frame();
  EXPECT_EQ(n->childCount(), 3u);
  // Shrinks, grows, empties and fills again from nothing. The children are counted right after
  // SetValue without a frame, so removed icons must leave the node at once. The last count is 1,
  // which the sprite check and the final check below depend on.
  for (int count : {2, 3, 0, 1}) {
    counter->SetValue(count);
    EXPECT_EQ(n->childCount(), static_cast<std::size_t>(count));
    EXPECT_EQ(row->listImages.size(), static_cast<std::size_t>(count));
  }
  auto ball = model().GetSpriteBallCurrent();
  // The model may have no picture for the current ball, and then there is nothing to compare.
  if (ball) {
    EXPECT_EQ(row->listImages[0]->sprite, ball) << "the icon shows the ball in use";
  }
  // The count would go from 1 to 3 if the row still followed the value.
  row->isStartDestroy = true;
  counter->SetValue(3);
  EXPECT_EQ(n->childCount(), 1u) << "ignores updates while being destroyed";
}

// A widget listens to its persisted values while it lives and leaves none of its
// listeners behind when it is destroyed, while the values live on.
struct ListenerCase {
  // One widget to check: a label for messages, a function that builds the widget under a parent or
  // returns null, and the values it must listen to. The values are pointers to members because the
  // cases are built before a fixture exists; the test resolves them against its own ind().
  const char* what;
  std::function<engine::Node*(engine::Node* parent)> make;
  std::vector<gui::IndicationMember> values;
};

// Takes the helpers from WidgetTest and the case from the parameter interface, so each
// ListenerCase runs as a test of its own.
class WidgetListeners : public WidgetTest, public ::testing::WithParamInterface<ListenerCase> {};

// GoogleTest finds this by argument lookup and prints the name; without it a case would be shown
// as raw bytes.
void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.what; }

// Takes the counts, builds the widget, lets it start, then destroys it. Each listed value must
// have gained a subscriber in between and be back at its old count at the end, so a leak and a
// missing subscription both fail.
TEST_P(WidgetListeners, AreAllDroppedWithTheWidget) {
  const ListenerCase& c = GetParam();
  std::vector<std::size_t> before;
  for (auto v : c.values) before.push_back(Value(ind().*v)->eventUpdateIndication.SubscriberCount());
  engine::Node* widget = c.make(canvas()->node());
  ASSERT_NE(widget, nullptr);
  // Widgets subscribe when they start, so the counts are compared only after a frame.
  Frame();
  for (std::size_t i = 0; i < c.values.size(); ++i)
    EXPECT_GT(Value(ind().*c.values[i])->eventUpdateIndication.SubscriberCount(), before[i]) << c.what << " " << i;
  widget->Destroy();
  Frame();
  for (std::size_t i = 0; i < c.values.size(); ++i)
    EXPECT_EQ(Value(ind().*c.values[i])->eventUpdateIndication.SubscriberCount(), before[i]) << c.what << " " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetListeners,
    ::testing::Values(ListenerCase{"top bar",
                                   [](engine::Node* parent) {
                                     // The loader gives a bar that is not yet under the canvas, so
                                     // it is attached here; a failed load is passed on as null and
                                     // caught by the test's ASSERT_NE.
                                     GUI_TopBox* bar = GUILoader::Q()->Load_GUI_TopBox("wood");
                                     if (bar) Library::SetParentPrototype(bar->node(), parent);
                                     return bar ? bar->node() : nullptr;
                                   },
                                   {&TypesIndication::INDICATION_COIN, &TypesIndication::INDICATION_CRYSTAL,
                                    &TypesIndication::INDICATION_SCORE}},
                      ListenerCase{
                          "ball count row",
                          [](engine::Node* parent) {
                            engine::Node* n = engine::Node::Create("balls", parent);
                            n->AddComponent<GUI_CountItems>()->item =
                                engine::Resources::Get().Load<engine::Template>("GUI/GUI_BallCountItem");
                            return n;
                          },
                          {&TypesIndication::INDICATION_COUNTER_BALL, &TypesIndication::INDICATION_BALL_CURRENT}},
                      ListenerCase{"style switch",
                                   [](engine::Node* parent) {
                                     engine::Node* n = engine::Node::Create("style", parent);
                                     // The builders are plain lambdas outside the fixture, so they
                                     // reach the game data through gui::Data() and not through
                                     // styles() or ind().
                                     n->AddComponent<ButtonStyleSwitch>()->typeStyle = gui::Data()->styles.STYLE_WOOD;
                                     return n;
                                   },
                                   {&TypesIndication::INDICATION_PROGRESS}},
                      ListenerCase{"video cooldown label",
                                   [](engine::Node* parent) {
                                     engine::Node* n = engine::Node::Create("cooldown", parent);
                                     // The kind is set before the first frame, since it decides
                                     // which values the label listens to.
                                     n->AddComponent<IndicationValue>()->TypeIndicationValue_ =
                                         gui::Data()->typesIndication.INDICATION_TIMER_ADS;
                                     return n;
                                   },
                                   {&TypesIndication::INDICATION_CRYSTAL, &TypesIndication::INDICATION_TIMER_ADS}},
                      ListenerCase{"video button",
                                   [](engine::Node* parent) {
                                     engine::Node* n = engine::Node::Create("video", parent);
                                     // The button type is what ties this general button to the
                                     // cooldown value.
                                     n->AddComponent<ButtonCustomNew>()->typeButton =
                                         gui::Data()->typesButtons.BUTTON_SHOW_ADS;
                                     return n;
                                   },
                                   {&TypesIndication::INDICATION_TIMER_ADS}}));

TEST(LoaderProgress, PercentIsTruncatedAndTheBarFilled) {
  struct Case {
    float f;
    const char* text;
  };
  // 0.999 must give 99%, so that 100% appears only when loading is done. 0.29f and 0.57f lie just
  // below their decimal values: multiplied by 100 in double they would be cut to 28 and 56, while
  // the float product rounds to 29 and 57.
  for (const Case& c : {Case{0.456f, "45%"}, Case{1.0f, "100%"}, Case{0.999f, "99%"}, Case{0.0f, "0%"},
                        Case{0.29f, "29%"}, Case{0.57f, "57%"}})
    EXPECT_EQ(GUI_LoaderProgress::PercentText(c.f), c.text) << c.f;
}

TEST_F(WidgetTest, LoadingOverlayShowsProgress) {
  engine::Node* n = Build("GUI/GUI_Loader");
  ASSERT_TRUE(n);
  auto* progress = n->GetComponentInChildren<GUI_LoaderProgress>();
  ASSERT_TRUE(progress && progress->textProgress && progress->fillProgress);
  progress->SetValue(0.456f);
  EXPECT_EQ(progress->textProgress->text, "45%");
  // The fill keeps the exact fraction; only the text is cut to whole percent.
  EXPECT_NEAR(progress->fillProgress->fillAmount, 0.456f, 1e-6f);
  progress->SetStartValue();
  EXPECT_EQ(progress->textProgress->text, "0%");

  auto* overlay = n->GetComponent<GUI_Loader>();
  ASSERT_TRUE(overlay && overlay->cg && overlay->canvas);
  overlay->IsShow(false);
  EXPECT_FLOAT_EQ(overlay->cg->alpha, 0.0f);
  // A clear overlay that still blocked raycasts would swallow presses meant for the screen below
  // it.
  EXPECT_FALSE(overlay->cg->blocksRaycasts);
  EXPECT_FALSE(overlay->canvas->enabled());
  // Hiding and showing both act at once, with no frame between the call and the checks.
  overlay->IsShow(true);
  EXPECT_FLOAT_EQ(overlay->cg->alpha, 1.0f);
  EXPECT_TRUE(overlay->cg->interactable);
  EXPECT_TRUE(overlay->canvas->enabled());
}

TEST_F(WidgetTest, StyleSwitchLightsTheIconOfTheCurrentStyle) {
  model().current_style("wood");
  engine::Node* n = engine::Node::Create("style", canvas()->node());
  auto* button = n->AddComponent<ButtonStyleSwitch>();
  button->typeStyle = styles().STYLE_WOOD;
  // Builds an icon for one style and adds it to the button's list; both icons are in place before
  // the first run, when the button chooses which one to show.
  auto icon = [&](TypeStyle* style) {
    engine::Node* i = engine::Node::Create("icon", n);
    auto* c = i->AddComponent<GUIIconStateThree>();
    c->typeStyle = style;
    c->imageOn = engine::Node::Create("on", i)->AddComponent<engine::UIImage>();
    c->imageOff = engine::Node::Create("off", i)->AddComponent<engine::UIImage>();
    button->listGUIIconStateThree.push_back(c);
    return c;
  };
  GUIIconStateThree* wood = icon(styles().STYLE_WOOD);
  GUIIconStateThree* neon = icon(styles().STYLE_NEON);
  Run(0.5);
  // The button stands for wood, so only the icon of that style stays visible; it is lit and
  // enlarged to 1.2 because wood is also the current style.
  EXPECT_TRUE(wood->IsVisible());
  EXPECT_FALSE(neon->IsVisible());
  EXPECT_TRUE(wood->imageOn->enabled());
  EXPECT_FALSE(wood->imageOff->enabled());
  EXPECT_NEAR(wood->imageOn->node()->localScale().x, 1.2f, 1e-4f);

  model().current_style("neon");  // the progress value changes with the style
  Run(0.2);
  EXPECT_FALSE(wood->imageOn->enabled());
  EXPECT_TRUE(wood->imageOff->enabled());
  // The on picture is already disabled, but its scale must still return to 1, or it would start
  // enlarged the next time it is lit.
  EXPECT_NEAR(wood->imageOn->node()->localScale().x, 1.0f, 1e-4f);
}

// Holds the win and the rating dialogs, fetched anew for each test and started by one frame. Star
// tests read the alpha of the star pictures, where 0 is hidden and 1 fully shown.
class DialogTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // static_cast does not check the type, so both kinds must be windows whose component is a
    // GUI_Window_Dialog; a null window stays null and is caught by the assertion below.
    win = static_cast<GUI_Window_Dialog*>(GUILoader::Q()->GetWindow(windows().WINDOW_YOU_WIN));
    rate = static_cast<GUI_Window_Dialog*>(GUILoader::Q()->GetWindow(windows().WINDOW_RATE));
    ASSERT_TRUE(win && rate);
    Frame();
  }
  static float Alpha(engine::UIImage* i) { return i->color.a; }
  GUI_Window_Dialog* win = nullptr;
  GUI_Window_Dialog* rate = nullptr;
};

TEST_F(DialogTest, ResultStarsShowTheOldOnesAtOnceAndTheNewOnesLater) {
  ASSERT_TRUE(win->star1_win && win->star2_win && win->star3_win);
  // The first argument is the number of stars reached and the second how many of them are new: 3 -
  // 1 = 2 stars show at once and the third fades in later.
  win->ShowStarsWin(3, 1);
  EXPECT_FLOAT_EQ(Alpha(win->star1_win), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(win->star2_win), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(win->star3_win), 0.0f);
  Run(0.6);
  EXPECT_FLOAT_EQ(Alpha(win->star3_win), 0.0f) << "the new star waits 0.7 s";
  // At 0.9 s in total the new star has had its 0.7 s wait and its whole fade and scaling.
  Run(0.3);
  EXPECT_GT(Alpha(win->star3_win), 0.99f);
  EXPECT_NEAR(win->star3_win->node()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(DialogTest, NewResultStarsAppearOneAfterAnother) {
  // Both stars are new, so none shows at the start.
  win->ShowStarsWin(2, 2);
  EXPECT_FLOAT_EQ(Alpha(win->star1_win), 0.0f);
  // Falls between the two animations: the first star has waited its 0.7 s and appeared, the second
  // has not begun. The next 0.2 s are enough for the second.
  Run(0.78);
  EXPECT_GT(Alpha(win->star1_win), 0.99f);
  EXPECT_FLOAT_EQ(Alpha(win->star2_win), 0.0f) << "the second follows the first";
  Run(0.2);
  EXPECT_GT(Alpha(win->star2_win), 0.99f);
  EXPECT_FLOAT_EQ(Alpha(win->star3_win), 0.0f);
}

TEST_F(DialogTest, RatingStarsComeFromTheButtonsAndRiseUpToTheCount) {
  std::vector<engine::UIImage*> stars{rate->star1, rate->star2, rate->star3, rate->star4, rate->star5};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    ASSERT_TRUE(stars[i]) << i;
    // The dialog shares these pictures with its rating buttons, so changing a star's alpha changes
    // what the button shows.
    EXPECT_EQ(stars[i], rate->buttons[i]->listGUIIconStateThree[0]->imageOn);
  }
  rate->ShowStars(2);
  Run(0.3);
  // The index is one less than the star's number: ShowStars(2) raises stars[0] and stars[1] and
  // leaves stars[2] clear.
  EXPECT_GT(Alpha(stars[1]), 0.99f);
  EXPECT_FLOAT_EQ(Alpha(stars[2]), 0.0f);
  stars[4]->color.a = 0.5f;  // star 5 keeps whatever it shows
  rate->ShowStars(4);
  Run(0.5);
  EXPECT_GT(Alpha(stars[3]), 0.99f);
  EXPECT_FLOAT_EQ(Alpha(stars[4]), 0.5f);
  // Unlike a higher count, which leaves the stars above it alone, zero clears all five, including
  // the fifth at 0.5, and does so without any time passing.
  rate->ShowStars(0);
  for (engine::UIImage* s : stars) EXPECT_FLOAT_EQ(Alpha(s), 0.0f);
}

}  // namespace
