// Persisted values: the stored form, write-through and listeners, round values, the
// start-up load and the balls patch. Templates are built here so each case shows one
// rule; the real save store runs underneath.
#include <memory>

#include "CoreTestSupport.h"
#include "core/ModelsIndication.h"
#include "core/ValuesIndication.h"

using core_test::CoreTest;

namespace {

// Owns the type assets and templates for the length of a test. They sit behind unique_ptr, so the
// raw pointers handed out stay valid when the vectors grow.
class PersistedValues : public CoreTest {
 protected:
  // A template named by its own type asset with the given text.
  ValuesIndication* Template(const std::string& text) {
    auto type = std::make_unique<TypeIndicationValue>();
    type->text = text;
    auto t = std::make_unique<ValuesIndication>();
    // The raw pointer is taken before the move below; moving the unique_ptr does not change the
    // address of the asset.
    t->type = type.get();
    types_.push_back(std::move(type));
    templates_.push_back(std::move(t));
    return templates_.back().get();
  }
  // Builds a fresh live set from the templates placed in the set's slots.
  ValuesIndication* Load(ModelsIndication& set, ValuesIndication* t) {
    // Init must come before the lookup, because it builds the live copies. The result is the live
    // copy found by the template's type, not the template itself.
    set.Init();
    return set.GetValuesIndication(t->type);
  }
  std::vector<std::unique_ptr<TypeIndicationValue>> types_;
  std::vector<std::unique_ptr<ValuesIndication>> templates_;
};

}  // namespace

// A stored key is the prefix, the type's text, the system type name and the element index.
// "Int320" is therefore "Int32" with index 0, and "Int322" is index 2.
TEST_F(PersistedValues, FirstStartWritesEveryElementUnderItsKey) {
  ModelsIndication set;
  ValuesIndication* t = Template("Stock");
  t->listInt = {4, 5, 6};
  t->listFloat = {1.5f};
  t->listBool = {true, false};
  t->listSrtring = {"open"};
  set.INDICATION_COIN = t;
  Load(set, t);

  EXPECT_EQ(Store().GetInt("qwertrewStockSystem.Int320", -1), 4);
  EXPECT_EQ(Store().GetInt("qwertrewStockSystem.Int321", -1), 5);
  EXPECT_EQ(Store().GetInt("qwertrewStockSystem.Int322", -1), 6);
  EXPECT_FLOAT_EQ(Store().GetFloat("qwertrewStockSystem.Single0", -1), 1.5f);
  EXPECT_EQ(Store().GetInt("qwertrewStockSystem.Boolean0", -1), 1);
  EXPECT_EQ(Store().GetInt("qwertrewStockSystem.Boolean1", -1), 0);
  EXPECT_EQ(Store().GetString("qwertrewStockSystem.String0"), "open");
  EXPECT_FALSE(Store().HasKey("qwertrewStock_version"));  // only the balls value records it
}

TEST_F(PersistedValues, StoredElementsWinOverAuthoredOnes) {
  ModelsIndication set;
  ValuesIndication* t = Template("Stock");
  t->listInt = {4, 5};
  t->listSrtring = {"close"};
  set.INDICATION_COIN = t;
  // Just element 1 is stored, so loading decides per element: index 0 keeps the authored 4 and
  // index 1 takes 50.
  Store().SetInt("qwertrewStockSystem.Int321", 50);
  Store().SetString("qwertrewStockSystem.String0", "open");
  ValuesIndication* v = Load(set, t);
  EXPECT_EQ(v->GetValue(0, 0), 4);
  EXPECT_EQ(v->GetValue(0, 1), 50);
  // The type of the first argument picks the list to read; an int picks listInt, a string picks
  // listSrtring.
  EXPECT_EQ(v->GetValue(std::string(), 0), "open");
  // The loaded contents are the restore targets.
  EXPECT_EQ(v->listIntDefault, (std::vector<int>{4, 50}));
}

TEST_F(PersistedValues, StoredValueOfTheWrongKindKeepsTheAuthoredElement) {
  ModelsIndication set;
  ValuesIndication* t = Template("Purse");
  t->listInt = {300};
  set.INDICATION_COIN = t;
  // Text stored under an integer key can't be used as a number. Loading falls back to the authored
  // 300 and does not write that 300 over the text.
  Store().SetString("qwertrewPurseSystem.Int320", "lots");
  ValuesIndication* v = Load(set, t);
  EXPECT_EQ(v->GetValue(0, 0), 300);
  EXPECT_EQ(Store().GetString("qwertrewPurseSystem.Int320"), "lots");  // not destroyed
}

TEST_F(PersistedValues, ChangeAndSetWriteThroughThenTellEachListenerOnce) {
  ModelsIndication set;
  ValuesIndication* t = Template("Purse");
  t->listInt = {10};
  t->listFloat = {1.0f};
  t->listBool = {false};
  t->listSrtring = {"ab"};
  set.INDICATION_COIN = t;
  ValuesIndication* v = Load(set, t);
  int calls = 0;
  int seenInStore = -1;
  v->eventUpdateIndication.Subscribe([&](ValuesIndication* self) {
    ++calls;
    // Reading the raw store inside the callback proves the order: had the listeners run first,
    // this would still see 10.
    seenInStore = Store().GetInt("qwertrewPurseSystem.Int320", -1);
    EXPECT_EQ(self, v);
  });

  v->ChangeValue(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v->GetValue(0), 15);
  EXPECT_EQ(seenInStore, 15);  // stored before the listeners ran

  // What a change means depends on the type: 1.0 + 0.5 gives 1.5, two inversions bring false back
  // to false, and "ab" with "cd" appended gives "abcd". These four changes raise the call count
  // from 1 to 5.
  v->ChangeValue(0.5f);
  v->ChangeValue(true);  // inverts; the argument is ignored
  v->ChangeValue(true);
  v->ChangeValue("cd");
  EXPECT_FLOAT_EQ(v->GetValue(0.0f), 1.5f);
  EXPECT_FALSE(v->GetValue(false));
  EXPECT_EQ(Store().GetInt("qwertrewPurseSystem.Boolean0", -1), 0);
  EXPECT_EQ(v->GetValue(std::string()), "abcd");
  EXPECT_EQ(Store().GetString("qwertrewPurseSystem.String0"), "abcd");
  EXPECT_EQ(calls, 5);

  // With isInit set, just the value in memory changes: the store keeps 15 and the listeners are
  // not told.
  v->SetValue(99, 0, /*isInit=*/true);
  EXPECT_EQ(v->GetValue(0), 99);
  EXPECT_EQ(Store().GetInt("qwertrewPurseSystem.Int320", -1), 15);
  EXPECT_EQ(calls, 5);
}

TEST_F(PersistedValues, OutOfRangeIndicesDoNothing) {
  ModelsIndication set;
  ValuesIndication* t = Template("Few");
  t->listInt = {1};
  set.INDICATION_COIN = t;
  ValuesIndication* v = Load(set, t);
  int calls = 0;
  v->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++calls; });

  // The int list has one element, so index 0 is its sole valid index. Reads past either end, or
  // from an empty list, give the zero value of the type.
  EXPECT_EQ(v->GetValue(0, 1), 0);
  EXPECT_EQ(v->GetValue(0, -1), 0);
  EXPECT_FLOAT_EQ(v->GetValue(0.0f, 0), 0.0f);
  EXPECT_FALSE(v->GetValue(false, 3));
  EXPECT_EQ(v->GetValue("", 2), "");
  v->SetValue(5, 1);
  v->ChangeValue(5, 7);
  // Index 0 is out of range here too, because the string list is empty. A write does not grow a
  // list.
  v->SetValue("x", 0);
  v->RecoveryValue(0, 4);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Store().HasKey("qwertrewFewSystem.Int321"));
  EXPECT_FALSE(Store().HasKey("qwertrewFewSystem.String0"));
  EXPECT_EQ(v->listInt.size(), 1u);
}

TEST_F(PersistedValues, RecoveryRestoresTheSnapshotWithoutStoring) {
  ModelsIndication set;
  ValuesIndication* t = Template("Points");
  t->isRoundValue = true;
  t->listInt = {0};
  t->listSrtring = {""};
  set.INDICATION_SCORE = t;
  ValuesIndication* v = Load(set, t);
  // These writes go through to the store, while the restore target stays at what was loaded: 0 and
  // the empty string.
  v->SetValue(120);
  v->SetValue("use");
  // Subscribing after the two writes keeps them out of the count, so calls shows the recovery
  // alone.
  int calls = 0;
  v->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++calls; });
  v->RecoveryValue();
  EXPECT_EQ(v->GetValue(0), 0);
  EXPECT_EQ(v->GetValue(std::string()), "");
  EXPECT_EQ(calls, 2);  // the int and string lists; the empty ones do nothing
  // Recovery changes memory without writing, so the store still holds the 120 from before it.
  EXPECT_EQ(Store().GetInt("qwertrewPointsSystem.Int320", -1), 120);
}

TEST_F(PersistedValues, RoundValuesAreNeverReadBack) {
  ValuesIndication* t = Template("Points");
  t->isRoundValue = true;
  t->listInt = {0};
  {
    // The inner scope ends the first set before Restart, so the value can't survive through a live
    // object. The store does hold 450, yet the second load gives the authored 0.
    ModelsIndication set;
    set.INDICATION_SCORE = t;
    Load(set, t)->SetValue(450);
  }
  EXPECT_EQ(Store().GetInt("qwertrewPointsSystem.Int320", -1), 450);
  Restart();
  ModelsIndication set;
  set.INDICATION_SCORE = t;
  EXPECT_EQ(Load(set, t)->GetValue(0), 0);
}

TEST_F(PersistedValues, LiveCopiesCarryNoListenersOfTheTemplate) {
  ModelsIndication set;
  ValuesIndication* t = Template("Purse");
  t->listInt = {1};
  int templateCalls = 0;
  // The listener is attached before the set copies the template, so a copy that carried listeners
  // along would be caught by the SetValue below.
  t->eventUpdateIndication.Subscribe([&](ValuesIndication*) { ++templateCalls; });
  set.INDICATION_COIN = t;
  Load(set, t)->SetValue(2);
  EXPECT_EQ(templateCalls, 0);
  EXPECT_EQ(t->GetValue(0), 1);  // the template is untouched
}

namespace {

// The two lists run in parallel, one index per ball: listSrtring holds the ball's state, with the
// empty string for an owned one, and listInt holds the number that goes with it.
class BallsPatch : public PersistedValues {
 protected:
  void SetUp() override {
    PersistedValues::SetUp();
    balls = Template("Balls");
    balls->version = 1;
    balls->listSrtring = {"", "reward", "coin", "crystal", "coin"};
    balls->listInt = {0, 2, 100, 5, 700};
  }
  ValuesIndication* LoadBalls() {
    // Replaces the set from an earlier call, so a pointer that call returned must be fetched
    // again, as the version test does with v.
    set = std::make_unique<ModelsIndication>();
    set->INDICATION_BALLS = balls;
    return Load(*set, balls);
  }
  ValuesIndication* balls = nullptr;
  std::unique_ptr<ModelsIndication> set;
};

}  // namespace

// With no recorded version, the patch runs on the first load. Balls 2 and 3 turn from "coin" and
// "crystal" into "reward", while ball 4 lies outside the range and stays "coin".
TEST_F(BallsPatch, FirstStartRunsThePatchAndRecordsTheVersion) {
  ValuesIndication* v = LoadBalls();
  EXPECT_EQ(Store().GetInt("qwertrewBalls_version", -1), 1);
  EXPECT_EQ(v->version, 1);
  // Unowned balls 1..3 become video balls.
  EXPECT_EQ(v->listSrtring, (std::vector<std::string>{"", "reward", "reward", "reward", "coin"}));
  EXPECT_EQ(Store().GetString("qwertrewBallsSystem.String3"), "reward");
}

TEST_F(BallsPatch, VersionRaiseRepricesUnownedBallsOnlyOnce) {
  LoadBalls();
  // The player owns ball 2 and has watched one video for ball 1.
  Store().SetString("qwertrewBallsSystem.String2", "");
  // The stored numbers all differ from the new authored ones, so the checks can tell a repriced
  // ball from one left alone.
  Store().SetInt("qwertrewBallsSystem.Int322", 0);
  Store().SetInt("qwertrewBallsSystem.Int321", 1);
  Store().SetInt("qwertrewBallsSystem.Int324", 1);
  Restart();

  balls->version = 2;
  balls->listInt = {0, 4, 100, 9, 900};
  ValuesIndication* v = LoadBalls();
  EXPECT_EQ(v->listSrtring, (std::vector<std::string>{"", "reward", "", "reward", "coin"}));
  // Unowned balls take the new authored numbers, which also drops the stored 1 of ball 1 in favour
  // of 4. Owned ball 2 keeps its 0 and does not take the authored 100.
  EXPECT_EQ(v->listInt, (std::vector<int>{0, 4, 0, 9, 900}));
  EXPECT_EQ(Store().GetInt("qwertrewBallsSystem.Int324", -1), 900);
  EXPECT_EQ(Store().GetInt("qwertrewBalls_version", -1), 2);

  // Same version again: the stored progress is left alone.
  Store().SetInt("qwertrewBallsSystem.Int321", 3);
  Restart();
  v = LoadBalls();
  // The recorded version already equals 2, so the stored 3 survives; another patch run would have
  // put 4 back.
  EXPECT_EQ(v->GetValue(0, 1), 3);
}

TEST_F(BallsPatch, OtherValuesAreNeverPatched) {
  ValuesIndication* other = Template("Other");
  // A version above zero on its own does not trigger the patch: the strings stay as authored and
  // no version key is written.
  other->version = 5;
  other->listSrtring = {"a", "b"};
  other->listInt = {1, 2};
  ModelsIndication s;
  s.INDICATION_COIN = other;
  ValuesIndication* v = Load(s, other);
  EXPECT_EQ(v->listSrtring, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(Store().HasKey("qwertrewOther_version"));
}

// A save from before some tables shipped holds them back ("close_dev1"); once the game
// offers them, each opens by the usual rule (the level before it won) or stays closed,
// and the stored value is written back. Entries the game still holds back stay so, and
// every other stored value is kept.
TEST_F(PersistedValues, LevelsHeldBackBySaveOpenByTheUsualRulesOnceOffered) {
  ModelsIndication set;
  ValuesIndication* states = Template("States");
  ValuesIndication* stars = Template("Stars");
  states->listSrtring = {"open", "close", "close", "close", "close_dev1"};  // shipped now
  stars->listInt = {0, 0, 0, 0, 0};
  set.INDICATION_LEVELS_STATES_WOOD = states;
  set.INDICATION_LEVELS_STATES_WOOD_STAR = stars;
  // The old save: levels 1 and 2 won, level 3 open, 4 and 5 held back then.
  const char* stored[] = {"open", "open", "open", "close_dev1", "close_dev1"};
  for (int i = 0; i < 5; ++i) Store().SetString("qwertrewStatesSystem.String" + std::to_string(i), stored[i]);
  Store().SetInt("qwertrewStarsSystem.Int320", 3);
  Store().SetInt("qwertrewStarsSystem.Int321", 1);
  ValuesIndication* v = Load(set, states);
  EXPECT_EQ(v->listSrtring, (std::vector<std::string>{"open", "open", "open", "close", "close_dev1"}));
  EXPECT_EQ(Store().GetString("qwertrewStatesSystem.String3"), "close");
  EXPECT_EQ(set.GetValuesIndication(stars->type)->listInt, (std::vector<int>{3, 1, 0, 0, 0}));

  // Had level 3 been won, level 4 would open.
  Store().SetString("qwertrewStatesSystem.String3", "close_dev1");
  Store().SetInt("qwertrewStarsSystem.Int322", 2);
  ModelsIndication again;
  again.INDICATION_LEVELS_STATES_WOOD = states;
  again.INDICATION_LEVELS_STATES_WOOD_STAR = stars;
  EXPECT_EQ(Load(again, states)->listSrtring[3], "open");
  EXPECT_EQ(Store().GetString("qwertrewStatesSystem.String3"), "open");
}
