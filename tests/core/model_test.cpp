// The game model over the real configuration and save store: first start, restart
// persistence, style and level, screens, economy, number labels, balls and the bridge.
#include "CoreTestSupport.h"
#include "core/IInputStateSink.h"

using core_test::CoreTest;

using FirstStart = CoreTest;

// A stored key is the prefix, the value's name, the type's name and the slot, with nothing between
// the last two: "Int320" is slot 0 of the Int32 list, "Int324" slot 4 and "Int3220" slot 20. Flags
// are stored as 1 or 0. The fallback of -1 tells a missing key from a stored zero.
TEST_F(FirstStart, StoresEveryPersistedValueUnderItsExactKey) {
  StartCore();
  EXPECT_EQ(Store().GetInt("qwertrewCoinSystem.Int320", -1), 500);
  EXPECT_EQ(Store().GetInt("qwertrewCrystalSystem.Int320", -1), 5);
  EXPECT_EQ(Store().GetInt("qwertrewSoundSystem.Boolean0", -1), 1);
  EXPECT_EQ(Store().GetString("qwertrewLevelsStatesWoodSystem.String0"), "open");
  EXPECT_EQ(Store().GetString("qwertrewLevelsStatesNeonSystem.String20"), "close");
  EXPECT_EQ(Store().GetInt("qwertrewLevelsStatesSteamStarSystem.Int3220", -1), 0);
  EXPECT_EQ(Store().GetInt("qwertrewProgressSystem.Boolean0", -1), 1);
  EXPECT_EQ(Store().GetInt("qwertrewProgressSystem.Boolean2", -1), 0);
  EXPECT_EQ(Store().GetInt("qwertrewProgressSystem.Int321", -1), 0);
  EXPECT_EQ(Store().GetString("qwertrewBallsSystem.String1"), "reward");
  EXPECT_EQ(Store().GetString("qwertrewBallsSystem.String0"), "");
  EXPECT_EQ(Store().GetInt("qwertrewBallsSystem.Int324", -1), 1000);
  // The version of the balls list has a key of its own outside the slot scheme.
  EXPECT_EQ(Store().GetInt("qwertrewBalls_version", -1), 1);
  EXPECT_EQ(Store().GetInt("qwertrewTimerAdsSystem.Boolean0", -1), 0);
  EXPECT_EQ(Store().GetString("qwertrewButtonAchiveSystem.String0"), "done");
  // Round values live in memory only.
  EXPECT_FALSE(Store().HasKey("qwertrewScoreSystem.Int320"));
  // HasKey is needed here, since a read with a fallback couldn't show that nothing was written.
  EXPECT_FALSE(Store().HasKey("qwertrewBoostLeftSystem.Single0"));
  EXPECT_FALSE(Store().HasKey("qwertrewCounterBallSystem.Int320"));

  EXPECT_EQ(model().current_style(), "wood");
  EXPECT_EQ(model().current_level(), "1");
  EXPECT_EQ(model().Typestyle, data().styles.STYLE_WOOD);
}

TEST_F(FirstStart, CoreIsMadeOnceOnAPersistentNodeAndDuplicatesGo) {
  Core* core = StartCore();
  EXPECT_EQ(core->node()->name(), "Core");
  EXPECT_EQ(core->node()->scene(), &world().persistentScene());
  EXPECT_EQ(Core::Q(), core);
  ValuesIndication* coins = Value(types().INDICATION_COIN);
  int calls = 0;
  // The listener shows that the first core's values stay in use: it still has to be called after
  // the second core has come and gone.
  coins->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++calls; });

  world().CreateScene("GAME_SCENE");
  // The Ref turns false once its component is destroyed, where a plain pointer would dangle. The
  // tick gives the duplicate time to go.
  engine::Ref<Core> placed(world().CreateWith<Core>("Core"));
  world().Tick(0.02);
  EXPECT_FALSE(placed);
  EXPECT_EQ(Core::Q(), core);
  EXPECT_EQ(Value(types().INDICATION_COIN), coins);
  coins->ChangeValue(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FirstStart, SeedsThePaintOrdersAndResetsTheRatingCounter) {
  // Has to be written before model() is first called, because that call makes the core, which
  // reads the store. SetKey adds the prefix itself.
  SaveManager::SetKey("RateSystem.Int320", 4);
  Model& m = model();
  EXPECT_EQ(m.current_order_color_paint, data().ordersLayers.ORDER_PAINT_START_UNDER);
  EXPECT_EQ(m.current_order_color_paint_save_under_bridge, data().ordersLayers.ORDER_PAINT_START_UNDER);
  EXPECT_EQ(m.current_order_color_paint_save_upper_bridge, data().ordersLayers.ORDER_PAINT_START_UPPER);
  // No rated flag is stored, so the 4 is reset both in memory and in the store.
  EXPECT_EQ(Value(types().INDICATION_RATE)->GetValue(0), 0);
  EXPECT_EQ(Store().GetInt("qwertrewRateSystem.Int320", -1), 0);
}

TEST_F(FirstStart, RatedPlayerKeepsTheWinCounter) {
  // Slot 0 of the flags marks the player as having rated; only the flag differs from the test
  // before.
  SaveManager::SetKey("RateSystem.Boolean0", true);
  SaveManager::SetKey("RateSystem.Int320", 4);
  StartCore();
  EXPECT_EQ(Value(types().INDICATION_RATE)->GetValue(0), 4);
}

using Restarts = CoreTest;

TEST_F(Restarts, PersistedValuesSurviveAndRoundValuesStartOver) {
  // With an argument these add to the balance instead of replacing it: 500 + 250 = 750 and 5 - 2 =
  // 3.
  model().Coin(250);
  model().Crystal(-2);
  model().AddToScoreGamePoint(70);
  Value(types().INDICATION_COUNTER_BALL)->SetValue(0);
  Value(types().INDICATION_LEVELS_STATES_WOOD)->SetValue("open", 1);
  // The old world takes its model and values with it, so the lines below fetch them again and
  // don't keep pointers across the call.
  Restart();
  EXPECT_EQ(model().Coin(), 750);
  EXPECT_EQ(model().Crystal(), 3);
  EXPECT_EQ(Value(types().INDICATION_LEVELS_STATES_WOOD)->GetValue("", 1), "open");
  EXPECT_EQ(Value(types().INDICATION_SCORE)->GetValue(0), 0);
  EXPECT_EQ(Value(types().INDICATION_COUNTER_BALL)->GetValue(0), 3);  // the authored balls per round
}

TEST_F(Restarts, StyleAndLevelComeFromTheStoredProgress) {
  struct Case {
    int level;
    const char* expected;
  };
  // The stored level counts from zero while its name counts from one: 4 is "5" and 0 is "1". Index
  // 20, the last, is named "boss".
  for (Case c : {Case{4, "5"}, Case{20, "boss"}, Case{0, "1"}}) {
    // The marks are one flag per style, so wood has to be cleared when steam is set. Int321 is the
    // level slot of steam.
    SaveManager::SetKey("ProgressSystem.Boolean0", false);
    SaveManager::SetKey("ProgressSystem.Boolean1", true);
    SaveManager::SetKey("ProgressSystem.Int321", c.level);
    Restart();
    EXPECT_EQ(model().current_style(), "steam");
    EXPECT_EQ(model().Typestyle, data().styles.STYLE_STEAM);
    EXPECT_EQ(model().index_current_style, 1);
    EXPECT_EQ(model().current_level(), c.expected) << c.level;
  }
}

TEST_F(Restarts, DamagedProgressFallsBackToAPlayableStyleAndLevel) {
  for (int s = 0; s < 3; ++s) SaveManager::SetKey("ProgressSystem.Boolean" + std::to_string(s), false);
  // The valid indices are 0 to 20. 57 is played as level "1", but the stored number isn't
  // corrected at start.
  SaveManager::SetKey("ProgressSystem.Int320", 57);
  Restart();
  EXPECT_EQ(model().current_style(), "wood");
  EXPECT_EQ(model().current_level(), "1");
  EXPECT_EQ(Store().GetInt("qwertrewProgressSystem.Int320", -1), 57);  // left for the player's next move
}

// With no style marked current the first style is played and marked, and nothing else
// stored is rewritten: the level the player reaches there is kept for the next start.
TEST_F(Restarts, UnmarkedStyleIsMarkedSoTheLevelReachedIsKept) {
  for (int s = 0; s < 3; ++s) SaveManager::SetKey("ProgressSystem.Boolean" + std::to_string(s), false);
  SaveManager::SetKey("ProgressSystem.Int321", 6);
  Restart();
  ASSERT_EQ(model().current_style(), "wood");
  // The fallback has to set the mark and not just the style's name, since the level is stored in
  // the slot of the marked style.
  EXPECT_EQ(model().GetCurrentIndexStyle(), 0);
  EXPECT_TRUE(Store().GetInt("qwertrewProgressSystem.Boolean0", 0));
  EXPECT_EQ(Store().GetInt("qwertrewProgressSystem.Int321", -1), 6);  // the other style's level untouched
  // Stored as index 3 in the slot of wood, and read back as "4" after the second restart.
  model().current_level("4");
  Restart();
  EXPECT_EQ(model().current_style(), "wood");
  EXPECT_EQ(model().current_level(), "4");
}

using StyleAndLevel = CoreTest;

TEST_F(StyleAndLevel, SettingTheStyleMovesTheCurrentMark) {
  Model& m = model();
  ValuesIndication* p = m.Progress();
  int calls = 0;
  p->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++calls; });
  // Wood is already current, so its listeners aren't called.
  m.current_style("wood");
  EXPECT_EQ(calls, 0);
  m.current_style("neon");
  EXPECT_EQ(m.current_style(), "neon");
  EXPECT_EQ(m.Typestyle, data().styles.STYLE_NEON);
  // Exactly one mark is set: moving to neon also clears wood.
  EXPECT_EQ(p->listBool, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(m.GetCurrentIndexStyle(), 2);
  m.current_style("marble");  // unknown: nothing changes
  EXPECT_EQ(m.current_style(), "neon");
  EXPECT_EQ(p->listBool, (std::vector<bool>{false, false, true}));
}

TEST_F(StyleAndLevel, SettingTheLevelStoresItsIndexForTheCurrentStyle) {
  Model& m = model();
  m.current_style("steam");
  // "21" and "boss" are the same level, index 20, and it reads back under the second name.
  m.current_level("21");
  EXPECT_EQ(m.current_level(), "boss");
  EXPECT_EQ(m.Progress()->GetValue(0, 1), 20);
  m.current_level("7");
  EXPECT_EQ(m.Progress()->GetValue(0, 1), 6);
  // Slot 0 belongs to wood and keeps its own level.
  EXPECT_EQ(m.Progress()->GetValue(0, 0), 0);
  // A name that is neither a number nor "boss" is ignored.
  m.current_level("x");
  EXPECT_EQ(m.current_level(), "7");
}

TEST_F(StyleAndLevel, NextLevel) {
  struct Case {
    const char* style;
    const char* from;
    int devClosedIndex;  // neon-style state "close_dev1" at this level index, or -1
    const char* to;
    bool toMenu;
  };
  // Index 7 is level "8", so neon goes from "7" to "9" while wood, which doesn't look at the neon
  // states, goes to "8". With index 19, level "20", closed, neon goes from "19" to the boss. After
  // the boss the level stays and the result is true, which sends the player to the menu.
  const Case cases[] = {
      {"wood", "3", -1, "4", false},    {"wood", "20", -1, "boss", false}, {"wood", "boss", -1, "boss", true},
      {"neon", "7", 7, "9", false},     {"wood", "7", 7, "8", false},      {"neon", "19", 19, "boss", false},
      {"steam", "19", -1, "20", false},
  };
  for (const Case& c : cases) {
    Model& m = model();
    ValuesIndication* neon = Value(types().INDICATION_LEVELS_STATES_NEON);
    // The cases share one model, so all 21 states are rewritten to clear the mark left by the case
    // before.
    for (int i = 0; i < 21; ++i) neon->SetValue(i == c.devClosedIndex ? "close_dev1" : "close", i);
    m.current_style(c.style);
    m.current_level(c.from);
    EXPECT_EQ(m.NextLevel(), c.toMenu) << c.style << " " << c.from;
    EXPECT_EQ(m.current_level(), c.to) << c.style << " " << c.from;
  }
}

namespace {

// Stands in for the game scene's input controller: a real component, so it can be destroyed with
// its node, that records each state it is given.
class InputSink : public engine::Component, public IInputStateSink {
 public:
  void SetInputState(TypeStateInput s) override { states.push_back(s); }
  std::vector<TypeStateInput> states;
};

}  // namespace

using Screens = CoreTest;

TEST_F(Screens, SettingTheScreenSetsTheInputStateAndReportsChangesOnly) {
  Model& m = model();
  const TypesScreens& s = data().typesScreens;
  std::vector<TypeScreen*> reported;
  m.eventUpdateScreen.Subscribe([&](TypeScreen* t) { reported.push_back(t); });

  m.typeScreenCurrent(s.SCREEN_SHOP);  // no game scene: input skipped
  InputSink* sink = world().CreateWith<InputSink>("InputControl");
  // The model has to be told of the controller; the shop screen set before this reaches no sink,
  // and so is missing from the states below.
  m.inputControl = sink;
  m.typeScreenCurrent(s.SCREEN_GAMEMENU);
  m.typeScreenCurrent(s.SCREEN_GAMEPLAY);
  m.typeScreenCurrent(s.SCREEN_GAMEPLAY);
  m.typeScreenCurrent(s.SCREEN_WINDOW_LOSE);

  // Setting the gameplay screen twice sends PlayGame twice, but it is reported once: the input
  // state follows each call, the event only a change.
  EXPECT_EQ(sink->states, (std::vector<TypeStateInput>{TypeStateInput::StartBall, TypeStateInput::PlayGame,
                                                       TypeStateInput::PlayGame, TypeStateInput::None}));
  EXPECT_EQ(reported,
            (std::vector<TypeScreen*>{s.SCREEN_SHOP, s.SCREEN_GAMEMENU, s.SCREEN_GAMEPLAY, s.SCREEN_WINDOW_LOSE}));
  EXPECT_EQ(m.lastScreen, s.SCREEN_GAMEPLAY);

  // The tick lets the destruction finish, so the next call meets a reference to a controller that
  // no longer exists.
  sink->node()->Destroy();
  world().Tick(0.02);
  m.typeScreenCurrent(s.SCREEN_SHOP);  // the controller is gone: no crash
  EXPECT_EQ(m.typeScreenCurrent(), s.SCREEN_SHOP);
}

using Economy = CoreTest;

TEST_F(Economy, SpendingAndExchange) {
  Model& m = model();
  EXPECT_TRUE(m.CheckUseCoin(500));
  // One coin too many: the refusal leaves the balance as it was. Spending exactly the whole
  // balance is allowed.
  EXPECT_FALSE(m.TryUseCoin(501));
  EXPECT_EQ(m.Coin(), 500);
  EXPECT_TRUE(m.TryUseCoin(500));
  EXPECT_EQ(m.Coin(), 0);
  // Read without a restart, so the spending is written at once.
  EXPECT_EQ(Store().GetInt("qwertrewCoinSystem.Int320", -1), 0);
  EXPECT_FALSE(m.TryUseCrystal(6));
  EXPECT_TRUE(m.TryUseCrystal(5));
  EXPECT_EQ(m.Crystal(), 0);
  m.Crystal(2);
  // Each call exchanges one crystal, not the whole balance: 2 crystals become 1 and 1000 coins,
  // and the way back costs the same 1000.
  m.CrystalToCoin();
  EXPECT_EQ(m.Coin(), 1000);
  EXPECT_EQ(m.Crystal(), 1);
  m.CoinToCrystal();
  EXPECT_EQ(m.Coin(), 0);
  EXPECT_EQ(m.Crystal(), 2);
}

TEST_F(Economy, ScoreIsPaidOutOnceAndReset) {
  Model& m = model();
  m.AddToScoreGamePoint(30);
  m.AddToScoreGamePoint(45);
  m.ScoreToCoin();
  // 500 + 30 + 45 = 575. Paying out empties the score, so the second call adds nothing.
  EXPECT_EQ(m.Coin(), 575);
  EXPECT_EQ(Value(types().INDICATION_SCORE)->GetValue(0), 0);
  m.ScoreToCoin();
  EXPECT_EQ(m.Coin(), 575);
  m.AddToScoreGamePoint(10);
  // Drops the 10 points without paying them.
  m.ResetScore();
  EXPECT_EQ(m.Coin(), 575);
  EXPECT_EQ(Value(types().INDICATION_SCORE)->GetValue(0), 0);
}

TEST_F(Economy, NumberLabels) {
  struct Case {
    double num;
    const char* text;
  };
  // The suffix is chosen before rounding, so 999999 is 999.999 thousands and prints as "1000.00K"
  // rather than as a million. After T the suffixes are double letters: 1.5e15 takes "aa" at index
  // 4 and 4e87 "yy" at index 28. 2e90 is printed with an exponent instead.
  const Case cases[] = {
      {0, "0"},           {999, "999"},      {1000, "1.00K"}, {1500, "1.50K"},    {999999, "1000.00K"},
      {2500000, "2.50M"}, {3.25e9, "3.25B"}, {7e12, "7.00T"}, {1.5e15, "1.50aa"}, {4e87, "4.00yy"},
      {2e90, "2E+90"},
  };
  for (const Case& c : cases) EXPECT_EQ(model().GetNumLabel(c.num), c.text) << c.num;
  EXPECT_EQ(model().num_labels[4], "aa");
  EXPECT_EQ(model().num_labels[29], "zz");
}

TEST_F(Economy, SelectedBallIsStoredAndTheBallsListenersHearOfIt) {
  Model& m = model();
  int ballsCalls = 0;
  Value(types().INDICATION_BALLS)->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++ballsCalls; });
  m.SelectBall(3);
  EXPECT_EQ(Store().GetInt("qwertrewBallCurrentSystem.Int320", -1), 3);
  // The choice is stored in a value of its own, yet listeners of the balls list are called too.
  EXPECT_EQ(ballsCalls, 1);
  // Asset names count from one, the index from zero: ball 3 is Ball_4.
  EXPECT_EQ(Model::SpriteBallPath(3), "balls_textures/Ball_4");
  EXPECT_EQ(m.MaterialBallCurrentPath(), "balls_materials/Ball_4");
  // An index with no ball behind it reads as ball 0, so the path still names Ball_1.
  m.SelectBall(57);  // outside the shop's list
  EXPECT_EQ(m.SelectedBall(), 0);
  EXPECT_EQ(m.MaterialBallCurrentPath(), "balls_materials/Ball_1");
}

TEST_F(Economy, ListenerSubscriptionBringsEveryListenerUpToDate) {
  Model& m = model();
  int first = 0, second = 0;
  // Subscribing calls the listeners at once, including those already there: the second
  // subscription brings the first counter to 2. The returned id is what removes a listener again.
  const auto id = m.SetListerIndicationValue(types().INDICATION_SOUND, [&](ValuesIndication*) { ++first; });
  EXPECT_EQ(first, 1);
  m.SetListerIndicationValue(types().INDICATION_SOUND, [&](ValuesIndication*) { ++second; });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  m.SetListerIndicationValueRemove(types().INDICATION_SOUND, id);
  Value(types().INDICATION_SOUND)->ChangeValue(true);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
}

using Bridge = CoreTest;

// Each side of the bridge has its own paint counter, and the current one is swapped when the ball
// changes sides. Under it reaches under + 3, on the bridge upper + 2, and both have to be found
// again on return.
TEST_F(Bridge, StrokesOnABridgeStackOverItAndBelowStackUnder) {
  Model& m = model();
  const int under = data().ordersLayers.ORDER_PAINT_START_UNDER;
  const int upper = data().ordersLayers.ORDER_PAINT_START_UPPER;
  std::vector<bool> events;
  m.eventChangeBallOnBridge.Subscribe([&](bool on) { events.push_back(on); });
  m.current_order_color_paint += 3;  // three strokes under
  m.IsBallOnBridge(true);
  EXPECT_EQ(m.current_order_color_paint, upper);
  m.current_order_color_paint += 2;
  // A repeated call mustn't save the upper counter as the lower one, or later strokes under the
  // bridge would be drawn over it.
  m.IsBallOnBridge(true);  // repeated: the counters stay apart
  EXPECT_EQ(m.current_order_color_paint, upper + 2);
  m.IsBallOnBridge(false);
  EXPECT_EQ(m.current_order_color_paint, under + 3);
  m.IsBallOnBridge(true);
  EXPECT_EQ(m.current_order_color_paint, upper + 2);
  // The event follows each call, so the repeated true is in the list as well.
  EXPECT_EQ(events, (std::vector<bool>{true, true, false, true}));
}
