// The configuration record and the type assets: code defaults, the authored record,
// identity of type assets, and what a missing or broken record does.
#include <fstream>
#include <set>

#include "CoreTestSupport.h"
#include "core/DataGameDefines.h"
#include "core/TypeAssetStore.h"

using core_test::CoreTest;
using test_support::LogCapture;

using Configuration = CoreTest;

// These are the values the game falls back on when the record is missing or a field can't be read;
// the broken-record tests below count on some of them.
TEST_F(Configuration, NewRecordHoldsTheCodeDefaults) {
  DataGameDefines d;
  EXPECT_FLOAT_EQ(d.RADIUS_BALL, 0.38f);
  EXPECT_FLOAT_EQ(d.ABS_FORCE, 250.0f);
  EXPECT_FLOAT_EQ(d.SCALE_LEVEL, 0.366f);
  EXPECT_FLOAT_EQ(d.FORCE_SLOW_MOTION, 500.0f);
  EXPECT_EQ(d.VALUE_GRAVITY_NORM, engine::Vec2(0.0f, -0.3f));
  EXPECT_EQ(d.VALUE_GRAVITY_SLOWMOTION, engine::Vec2(0.0f, -0.01f));
  EXPECT_FLOAT_EQ(d.VALUE_KOEF_SLOWMOTION, 30.0f);
  EXPECT_EQ(d.STR_NAME_GAME_SCENE, "GAME_SCENE");
  EXPECT_EQ(d.STR_NAME_MENU_SCENE, "Menu");
  EXPECT_EQ(d.DEFAULT_COUNT_BALL, 3);
  EXPECT_EQ(d.DEFAULT_COUNT_BALLSTEAM, 1);
  EXPECT_FLOAT_EQ(d.BONUS_ADD_TIME_ROUND, 5.0f);
  // The sign is part of the value, so this time is added like the bonus above, not subtracted.
  EXPECT_FLOAT_EQ(d.BUTTON_LEVEL_5SEC_MINUS, -5.0f);
  EXPECT_FLOAT_EQ(d.TIME_WAIT_BOSS_GAMEOVER, 1.0f);
  EXPECT_FLOAT_EQ(d.TIMER_STEAM_LIMIT_STAR_3, 40.0f);
  EXPECT_FLOAT_EQ(d.TIMER_STEAM_LIMIT_STAR_2, 30.0f);
  EXPECT_FLOAT_EQ(d.TIMER_STEAM_LIMIT_STAR_1, 20.0f);
  // Styles come only from the authored record, which is why a game without one has an empty
  // current style.
  EXPECT_TRUE(d.styleList.styleList.empty());
  // Every member of every group exists, so kind tests never meet null.
  EXPECT_NE(d.typesButtons.BUTTON_SHOP, nullptr);
  EXPECT_NE(d.typesLevelAction.LEVEL_ACTION_START_BALL, nullptr);
}

TEST_F(Configuration, AuthoredRecordLoads) {
  // The capture has to exist before Load, or errors raised while loading would be missed.
  test_support::LogCapture log;
  auto d = DataGameDefines::Load();
  EXPECT_EQ(log.ErrorCount(), 0);
  // The order matters as well as the size: a style's place here is its index in the stored
  // progress, so steam is slot 1. A wrong size stops the test before the elements are read.
  ASSERT_EQ(d->styleList.styleList.size(), 3u);
  EXPECT_EQ(d->styleList.styleList[0], d->styles.STYLE_WOOD);
  EXPECT_EQ(d->styleList.styleList[1], d->styles.STYLE_STEAM);
  EXPECT_EQ(d->styleList.styleList[2], d->styles.STYLE_NEON);
  EXPECT_EQ(d->styles.STYLE_WOOD->_text, "wood");
  EXPECT_EQ(d->styles.STYLE_STEAM->_text, "steam");
  EXPECT_EQ(d->styles.STYLE_NEON->_text, "neon");
  EXPECT_GT(d->TIME_ROUND_GAME, d->TIMER_STEAM_LIMIT_STAR_3);
  EXPECT_GT(d->TIME_ACTIVATE_LEFT_BOOST, 0.0f);
  EXPECT_GT(d->TIME_ACTIVATE_RIGHT_BOOST, 0.0f);
  EXPECT_FALSE(d->ANDROID_URL.empty());
  EXPECT_FALSE(d->PRIVATE_POLICY.empty());
  EXPECT_GT(d->pricesValue.PRICE_COIN_OPEN_LEVEL_NEON, 0);
  // The flag picks one price of a pair: true means the boss level here and the left boost in
  // PriceBoost.
  EXPECT_EQ(d->PriceOpenLevel("steam", true), d->pricesValue.PRICE_CRYSTAL_OPEN_LEVEL_BOSS_STEAM);
  EXPECT_EQ(d->PriceBoost("neon", false), d->pricesValue.PRICE_CRYSTAL_NEON_RIGHT_BOOST);
  // An unknown or empty style gives -1, which can't be mistaken for a price of zero.
  EXPECT_EQ(d->PriceBoost("marble", true), -1);
  EXPECT_EQ(d->PriceOpenLevel("", false), -1);

  // All 24 templates, with unique, non-empty texts.
  std::set<std::string> texts;
  int count = 0;
// Expands once for each template in the load order. The null check is an ASSERT because the lines
// after it dereference the pointer. Comparing the type with the member of the same name shows up
// two templates that were swapped.
#define X(n)                                                    \
  ASSERT_NE(d->indication.n, nullptr) << #n;                    \
  EXPECT_EQ(d->indication.n->type, d->typesIndication.n) << #n; \
  texts.insert(d->indication.n->type->text);                    \
  ++count;
  BLOTBALL_INDICATION_LOAD_ORDER(X)
#undef X
  EXPECT_EQ(count, 24);
  // A set drops duplicates, so 24 insertions that leave 24 texts prove that none is repeated.
  EXPECT_EQ(texts.size(), 24u);
  EXPECT_EQ(texts.count(""), 0u);
}

TEST_F(Configuration, AuthoredTemplatesKeepTheirPromisedShapes) {
  auto d = DataGameDefines::Load();
  const ModelsIndication& m = d->indication;
  // Round values are kept out of the save store and start again from their template, so a lost
  // flag here would carry a score or a cooldown into the next run.
  for (ValuesIndication* round : {m.INDICATION_SCORE, m.INDICATION_BOOST_LEFT, m.INDICATION_BOOST_RIGHT,
                                  m.INDICATION_COUNTER_BALL, m.INDICATION_AVAILABLE_REPLAY})
    EXPECT_TRUE(round->isRoundValue) << round->type->text;
  EXPECT_FALSE(m.INDICATION_COIN->isRoundValue);
  // 21 slots are 20 numbered levels and the boss at index 20. The stars use the same indices, so
  // both lists need the same length.
  for (ValuesIndication* levels :
       {m.INDICATION_LEVELS_STATES_WOOD, m.INDICATION_LEVELS_STATES_STEAM, m.INDICATION_LEVELS_STATES_NEON})
    EXPECT_EQ(levels->listSrtring.size(), 21u);
  for (ValuesIndication* stars : {m.INDICATION_LEVELS_STATES_WOOD_STAR, m.INDICATION_LEVELS_STATES_STEAM_STAR,
                                  m.INDICATION_LEVELS_STATES_NEON_STAR})
    EXPECT_EQ(stars->listInt.size(), 21u);
  // The full cooldown is authored twice, in the record and in the template, and the two have to
  // agree.
  EXPECT_FLOAT_EQ(m.INDICATION_BOOST_LEFT->GetValue(0.0f), d->TIME_ACTIVATE_LEFT_BOOST);
  EXPECT_FLOAT_EQ(m.INDICATION_BOOST_RIGHT->GetValue(0.0f), d->TIME_ACTIVATE_RIGHT_BOOST);

  const ValuesIndication* balls = m.INDICATION_BALLS;
  EXPECT_GT(balls->version, 0);
  // Each ball takes the same index in both lists, one for its state and one for its number. The
  // size is asserted because element 0 is read below.
  ASSERT_GE(balls->listSrtring.size(), 10u);
  ASSERT_EQ(balls->listInt.size(), balls->listSrtring.size());
  std::set<std::string> states(balls->listSrtring.begin(), balls->listSrtring.end());
  // Equality of sets works both ways: each of the four states occurs at least once, and a misspelt
  // fifth one fails.
  EXPECT_EQ(states, (std::set<std::string>{"", "coin", "crystal", "reward"}));
  EXPECT_EQ(balls->listSrtring[0], "");  // the first ball is owned from the start

  // One current mark and one level index per style.
  EXPECT_EQ(m.INDICATION_PROGRESS->listBool.size(), d->styleList.styleList.size());
  EXPECT_EQ(m.INDICATION_PROGRESS->listInt.size(), d->styleList.styleList.size());
}

// The orders are compared as a chain, not as numbers, so they may be moved as long as the ranges
// stay apart. Strokes count upwards from a START value, which is why each LIMIT has to lie below
// whatever is drawn over that paint.
TEST_F(Configuration, DrawingOrdersFormOneLadder) {
  auto d = DataGameDefines::Load();
  const OrdersLayers& o = d->ordersLayers;
  EXPECT_LT(o.ORDER_BACKGROUND, o.ORDER_CELL_VIEW_NORMAL);
  EXPECT_LT(o.ORDER_CELL_VIEW_ACTION, o.ORDER_PAINT_START_UNDER);  // paint covers cells
  EXPECT_LT(o.ORDER_BOLTS_MASKS, o.ORDER_PAINT_START_UNDER);
  EXPECT_LT(o.ORDER_PAINT_START_UNDER, o.ORDER_PAINT_LIMIT_UNDER);
  EXPECT_LT(o.ORDER_PAINT_LIMIT_UNDER, o.ORDER_BALL);  // table objects over under-bridge paint
  // The + 2 keeps two orders above the ball's own free below the bridge; the same room is kept
  // above ORDER_BALL_TUNEL.
  EXPECT_LT(o.ORDER_BALL + 2, o.ORDER_BRIDGE);         // the ball passes under bridges
  EXPECT_LT(o.ORDER_PAINT_LIMIT_UNDER, o.ORDER_BRIDGE);
  EXPECT_LT(o.ORDER_BRIDGE, o.ORDER_PAINT_START_UPPER);  // paint on a bridge covers it
  EXPECT_LT(o.ORDER_PAINT_START_UPPER, o.ORDER_PAINT_LIMIT_UPPER);
  EXPECT_LT(o.ORDER_PAINT_LIMIT_UPPER, o.ORDER_BALL_TUNEL);  // the ball on a bridge on top
  EXPECT_LT(o.ORDER_BALL_TUNEL + 2, o.ORDER_GUI_BACKGROUND);
  EXPECT_LT(o.ORDER_GUI_BACKGROUND, o.ORDER_GUI_MAIN);
  EXPECT_LT(o.ORDER_GUI_MAIN, o.ORDER_GUI_BASE);
  EXPECT_LT(o.ORDER_GUI_BASE, o.ORDER_GUI_POPUP);
}

TEST_F(Configuration, TypeAssetsAreLoadedOnceAndComparedByIdentity) {
  auto a = DataGameDefines::Load();
  auto b = DataGameDefines::Load();
  // Equal pointers from two separate records: kinds are compared by address throughout, so a
  // second copy of an asset would stop matching.
  EXPECT_EQ(a->typesWindows.WINDOW_SHOP, b->typesWindows.WINDOW_SHOP);
  EXPECT_EQ(a->typesButtons.Find("BUTTON_SHOP"), a->typesButtons.BUTTON_SHOP);
  EXPECT_EQ(a->typesButtons.Find("BUTTON_NOPE"), nullptr);
  // The level actions all carry the same (empty) text and are still different kinds.
  std::set<const ScriptableLevelAction*> actions;
// The set holds addresses, so equal texts don't merge and 8 kinds have to leave 8 entries.
#define X(n) actions.insert(a->typesLevelAction.n);
  BLOTBALL_TYPES_LEVEL_ACTION(X)
#undef X
  EXPECT_EQ(actions.size(), 8u);
}

namespace {

// An assets folder of its own for the broken-record cases.
class BrokenAssets : public CoreTest {
 protected:
  // The base set-up comes first because it provides dataDir() and points the resources at the real
  // assets. The root is changed after that and before a test starts the core, so the core reads
  // its record from here.
  void SetUp() override {
    CoreTest::SetUp();
    root = dataDir() + "/assets";
    // The real type assets, so only what a test writes is broken.
    std::filesystem::create_directories(root);
    std::filesystem::copy(std::string(BLOTBALL_ASSETS_DIR) + "/types", root + "/types",
                          std::filesystem::copy_options::recursive);
    engine::Resources::Get().SetRoot(root);
  }
  void TearDown() override {
    // The resource root is shared by the whole process, so it is put back before the folder goes
    // away.
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    CoreTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk when
  // the next line loads it. No folder is made; "types/" exists from the copy.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }
  std::string root;
};

TEST(Config, EachStyleHasItsOwnFourPrices) {
  DataGameDefines d;
  int next = 1;
// Gives each price a different number, counting from 1, so a lookup that returns a neighbour's
// price can't pass by chance.
#define X(n) d.pricesValue.n = next++;
  BLOTBALL_PRICES_VALUE(X)
#undef X
  const PricesValue& p = d.pricesValue;
  struct Case {
    const char* style;
    int level, boss, left, right;
  };
  for (const Case& c : {Case{"wood", p.PRICE_COIN_OPEN_LEVEL_WOOD, p.PRICE_CRYSTAL_OPEN_LEVEL_BOSS_WOOD,
                             p.PRICE_CRYSTAL_WOOD_LEFT_BOOST, p.PRICE_CRYSTAL_WOOD_RIGHT_BOOST},
                        Case{"steam", p.PRICE_COIN_OPEN_LEVEL_STEAM, p.PRICE_CRYSTAL_OPEN_LEVEL_BOSS_STEAM,
                             p.PRICE_CRYSTAL_STEAM_LEFT_BOOST, p.PRICE_CRYSTAL_STEAM_RIGHT_BOOST},
                        Case{"neon", p.PRICE_COIN_OPEN_LEVEL_NEON, p.PRICE_CRYSTAL_OPEN_LEVEL_BOSS_NEON,
                             p.PRICE_CRYSTAL_NEON_LEFT_BOOST, p.PRICE_CRYSTAL_NEON_RIGHT_BOOST}}) {
    EXPECT_EQ(d.PriceOpenLevel(c.style, false), c.level) << c.style;
    EXPECT_EQ(d.PriceOpenLevel(c.style, true), c.boss) << c.style;
    EXPECT_EQ(d.PriceBoost(c.style, true), c.left) << c.style;
    EXPECT_EQ(d.PriceBoost(c.style, false), c.right) << c.style;
  }
}

}  // namespace

TEST_F(BrokenAssets, TwoRecordsWithTheSameTextAreDifferentKinds) {
  Write("types/Twins.json", R"({"A": {"_text": "Shop", "isPopup": true}, "B": {"_text": "Shop"}})");
  TypeWindow* a = TypeAssetStore::Get().Resolve<TypeWindow>("types/Twins", "A");
  TypeWindow* b = TypeAssetStore::Get().Resolve<TypeWindow>("types/Twins", "B");
  EXPECT_NE(a, b);
  EXPECT_EQ(a->_text, b->_text);
  EXPECT_TRUE(a->isPopup);
  EXPECT_FALSE(b->isPopup);
  // The joined form with '#' names the same asset as the pair of path and name, and has to give
  // the same object.
  EXPECT_EQ(TypeAssetStore::Get().Resolve<TypeWindow>("types/Twins#A"), a);
}

TEST_F(BrokenAssets, LevelActionKeepsOnlyTheWellFormedVectors) {
  // A vector needs enough numbers at its front: [1, 2] is kept, [3] is too short, "x" is no list,
  // [4, "y"] has a text in it, and [5, 6, 7] is kept as (5, 6). The triples follow the same rule,
  // so [7, 8, 9, 10] becomes (7, 8, 9). A list that is itself a number gives an empty one.
  Write("types/Actions.json", R"({"A": {"text": "a", "v2List": [[1, 2], [3], "x", [4, "y"], [5, 6, 7]],
    "v3List": [[1, 2, 3], [1, 2], [4, 5, "z"], [7, 8, 9, 10]]}, "B": {"text": "b", "v2List": 3}})");
  ScriptableLevelAction* a = TypeAssetStore::Get().Resolve<ScriptableLevelAction>("types/Actions", "A");
  EXPECT_EQ(a->v2List, (std::vector<engine::Vec2>{{1, 2}, {5, 6}}));
  EXPECT_EQ(a->v3List, (std::vector<engine::Vec3>{{1, 2, 3}, {7, 8, 9}}));
  EXPECT_TRUE(TypeAssetStore::Get().Resolve<ScriptableLevelAction>("types/Actions", "B")->v2List.empty());
}

TEST_F(BrokenAssets, MissingRecordGivesOneErrorAndTheDefaults) {
  test_support::LogCapture log;
  auto d = DataGameDefines::Load("dataGameDefines");
  EXPECT_EQ(log.CountContaining("dataGameDefines.json"), 1);
  EXPECT_EQ(d->STR_NAME_MENU_SCENE, "Menu");
  // Templates come only from the record, so code that reads a value must cope with a null one.
  EXPECT_EQ(d->indication.INDICATION_COIN, nullptr);
}

TEST_F(BrokenAssets, MalformedRecordGivesOneErrorAndTheDefaults) {
  Write("dataGameDefines.json", R"({"TIME_ROUND_GAME": 90, )");
  test_support::LogCapture log;
  auto d = DataGameDefines::Load("dataGameDefines");
  EXPECT_EQ(log.CountContaining("dataGameDefines.json"), 1);
  EXPECT_EQ(log.ErrorCount(), 1);
  // The 90 stands before the break in the text, yet it isn't taken: a record that doesn't parse is
  // dropped as a whole.
  EXPECT_FLOAT_EQ(d->TIME_ROUND_GAME, 0.0f);
  EXPECT_FLOAT_EQ(d->RADIUS_BALL, 0.38f);
}

TEST_F(BrokenAssets, WronglyTypedFieldKeepsItsDefaultAndIsNamed) {
  // Three separate faults beside one good field: a text for a number, a fraction for an integer,
  // and a path to a template that doesn't exist. Each costs only its own field, and 75 is still
  // read.
  Write("dataGameDefines.json", R"({"RADIUS_BALL": "big", "TIME_ROUND_GAME": 75,
    "ordersLayers": {"ORDER_BALL": 1.5}, "indication": {"INDICATION_COIN": "indications/none"}})");
  test_support::LogCapture log;
  auto d = DataGameDefines::Load("dataGameDefines");
  EXPECT_FLOAT_EQ(d->RADIUS_BALL, 0.38f);
  EXPECT_FLOAT_EQ(d->TIME_ROUND_GAME, 75.0f);
  EXPECT_EQ(d->ordersLayers.ORDER_BALL, 0);
  EXPECT_EQ(d->indication.INDICATION_COIN, nullptr);
  EXPECT_EQ(log.CountContaining("RADIUS_BALL"), 1);
  EXPECT_EQ(log.CountContaining("ORDER_BALL"), 1);
  EXPECT_EQ(log.CountContaining("indications/none.json"), 1);
}

TEST_F(BrokenAssets, GameStartsOnTheDefaultsWithoutARecord) {
  Core* core = StartCore();
  ASSERT_NE(core->Model, nullptr);
  Model& m = *core->Model;
  // With no styles and no templates the getters answer with neutral results instead of failing.
  EXPECT_EQ(m.current_style(), "");
  EXPECT_EQ(m.Coin(), 0);
  m.Coin(100);  // no value exists: nothing is stored, nothing fails
  // The level lives in the model, so it moves from 1 to 2 even though there is no progress value
  // to store it in.
  EXPECT_EQ(m.current_level(), "1");
  EXPECT_FALSE(m.NextLevel());
  EXPECT_EQ(m.current_level(), "2");
  m.Update(0.5f);
  m.typeScreenCurrent(core->Data->typesScreens.SCREEN_SHOP);
  EXPECT_EQ(m.typeScreenCurrent(), core->Data->typesScreens.SCREEN_SHOP);
}
