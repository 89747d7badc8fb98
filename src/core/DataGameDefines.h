#pragma once
// The configuration record: every tunable number, the prices, the score points, the
// drawing orders and the tables of type assets. Made once at start-up from the JSON
// resource "dataGameDefines" and owned by Core; every part reads it through Core.Data.
// Each group of type assets lives in the group file "types/<GroupName>".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ModelsIndication.h"
#include "core/ScriptableLevelAction.h"
#include "core/ScriptableStyleList.h"
#include "core/TypeAssets.h"
#include "engine/core/Math.h"

// Member lists of the groups (name = field name = member name in the group file).
#define BLOTBALL_TYPES_STYLES(X) X(STYLE_WOOD) X(STYLE_STEAM) X(STYLE_NEON)

// clang-format off
#define BLOTBALL_TYPES_BUTTONS(X)                                                          \
  X(BUTTON_ACHIVE) X(BUTTON_BACK) X(BUTTON_BOOST_LEFT) X(BUTTON_BOOST_RIGHT)               \
  X(BUTTON_COIN_TO_CRYSTAL) X(BUTTON_CRYSTAL_TO_COIN) X(BUTTON_HOME) X(BUTTON_NEXT)        \
  X(BUTTON_NO) X(BUTTON_OK) X(BUTTON_YES) X(BUTTON_SHOP) X(BUTTON_SHOP_BALL)               \
  X(BUTTON_SOUND) X(BUTTON_TO_LEVELS) X(BUTTON_UNLOCK) X(BUTTON_MORE) X(BUTTON_RATE)       \
  X(BUTTON_RATE_STAR) X(BUTTON_PRIVACE) X(BUTTON_LEFT_STYLE) X(BUTTON_RIGHT_STYLE)         \
  X(BUTTON_CENTER_STYLE) X(BUTTON_REPLAY) X(BUTTON_SHOW_ADS) X(BUTTON_SHOW_ADS_EMPTY)      \
  X(BUTTON_CHEST) X(BUTTON_SPIN) X(BUTTON_SELECT_LEVEL)

#define BLOTBALL_TYPES_BUTTONS_LEVEL(X) X(BUTTON_LEVEL_LAZER) X(BUTTON_LEVEL_TIME_5_SEC)

#define BLOTBALL_TYPES_SCREENS(X)                                                            \
  X(SCREEN_ACHIVE_GIFT) X(SCREEN_GAMEMENU) X(SCREEN_GAMEPLAY) X(SCREEN_SELECT_LEVELS)        \
  X(SCREEN_SELECT_BALL) X(SCREEN_SELECT_STYLE) X(SCREEN_SHOP) X(SCREEN_NO_COIN)              \
  X(SCREEN_NO_CRYSTAL) X(SCREEN_COIN_TO_CRYSTAL) X(SCREEN_CRYSTAL_TO_COIN)                   \
  X(SCREEN_WINDOW_UNLOCK_LEVEL) X(SCREEN_WINDOW_UNLOCK_BALL) X(SCREEN_WINDOW_WIN)            \
  X(SCREEN_WINDOW_LOSE) X(SCREEN_WINDOW_RATE) X(SCREEN_LOADING) X(SCREEN_WINDOW_WIN_STAR1)   \
  X(SCREEN_WINDOW_WIN_STAR2) X(SCREEN_WINDOW_WIN_STAR3) X(SCREEN_WINDOW_WIN_BOSS)

#define BLOTBALL_TYPES_WINDOWS(X)                                                             \
  X(WINDOW_ACHIEV) X(WINDOW_COIN_TO_CRYSTAL) X(WINDOW_CRYSTAL_TO_COIN) X(WINDOW_NO_COIN)      \
  X(WINDOW_NO_CRYSTAL) X(WINDOW_SHOP) X(WINDOW_UNLOCK_LEVEL) X(WINDOW_UNLOCK_BALL)            \
  X(WINDOW_YOU_LOSE) X(WINDOW_YOU_WIN) X(WINDOW_GAMEMENU) X(WINDOW_GAMEPLAY)                  \
  X(WINDOW_SELECT_WINDOW) X(WINDOW_SELECT_BALL) X(WINDOW_RATE) X(WINDOW_LOADING)              \
  X(WINDOW_WATCH_REWARDS) X(WINDOW_YOU_WIN_COIN100) X(WINDOW_YOU_WIN_COIN300)                 \
  X(WINDOW_YOU_WIN_CRYSTAL) X(WINDOW_YOU_WIN_BOSS)

#define BLOTBALL_TYPES_INDICATION(X)                                                          \
  X(INDICATION_BOOST_RIGHT) X(INDICATION_BOOST_LEFT) X(INDICATION_BOSS_ONEC_ATTEMPT)          \
  X(INDICATION_BUTTON_SHOP) X(INDICATION_BUTTON_ACHIVE) X(INDICATION_COIN)                    \
  X(INDICATION_COUNTER_BALL) X(INDICATION_CRYSTAL) X(INDICATION_SCORE) X(INDICATION_SOUND)    \
  X(INDICATION_TIMER) X(INDICATION_LEVELS_STATES_WOOD) X(INDICATION_LEVELS_STATES_STEAM)      \
  X(INDICATION_LEVELS_STATES_NEON) X(INDICATION_LEVELS_STATES_WOOD_STAR)                      \
  X(INDICATION_LEVELS_STATES_STEAM_STAR) X(INDICATION_LEVELS_STATES_NEON_STAR)                \
  X(INDICATION_BALLS) X(INDICATION_BALL_CURRENT) X(INDICATION_PROGRESS) X(INDICATION_RATE)    \
  X(INDICATION_AVAILABLE_REPLAY) X(INDICATION_TUTOR) X(INDICATION_TIMER_ADS)

#define BLOTBALL_TYPES_LEVEL_ACTION(X)                                                        \
  X(LEVEL_ACTION_START_BALL) X(LEVEL_ACTION_FLIPPER_LEFT) X(LEVEL_ACTION_FLIPPER_RIGHT)       \
  X(LEVEL_ACTION_BOOST_SLOWMOTION) X(LEVEL_ACTION_BOOST_FLIPPERS)                             \
  X(LEVEL_ACTION_BOOST_SUPER_BALL) X(LEVEL_ACTION_BOOST_ADD_TIME)                             \
  X(LEVEL_ACTION_BOOST_SLOWMOTION_USE)

#define BLOTBALL_PRICES_VALUE(X)                                                              \
  X(PRICE_COIN_OPEN_LEVEL_WOOD) X(PRICE_COIN_OPEN_LEVEL_STEAM) X(PRICE_COIN_OPEN_LEVEL_NEON)  \
  X(PRICE_CRYSTAL_OPEN_LEVEL_BOSS_WOOD) X(PRICE_CRYSTAL_OPEN_LEVEL_BOSS_STEAM)                \
  X(PRICE_CRYSTAL_OPEN_LEVEL_BOSS_NEON) X(PRICE_CRYSTAL_WOOD_LEFT_BOOST)                      \
  X(PRICE_CRYSTAL_WOOD_RIGHT_BOOST) X(PRICE_CRYSTAL_STEAM_LEFT_BOOST)                         \
  X(PRICE_CRYSTAL_STEAM_RIGHT_BOOST) X(PRICE_CRYSTAL_NEON_LEFT_BOOST)                         \
  X(PRICE_CRYSTAL_NEON_RIGHT_BOOST) X(PRICE_CRYSTAL_BOOST_FLIPPERS)                           \
  X(PRICE_CRYSTAL_BOOST_SLOWMOTION) X(PRICE_CRYSTAL_BOOST_ADDTIME)                            \
  X(PRICE_CRYSTAL_BOOST_SUPERBALL)

#define BLOTBALL_GAMES_POINTS(X)                                                              \
  X(GAME_POINT_CIRCLE) X(GAME_POINT_SLOPPERS) X(GAME_POINT_COLOR_CELL)                        \
  X(GAME_POINT_COLOR_MOVE_CELL) X(GAME_POINT_COLOR_MOVE_GROUP) X(GAME_POINT_BUTTON_OFF_LAZER) \
  X(GAME_POINT_BUTTONS_5SEC) X(GAME_POINT_BRIDGE_COMPLETE) X(GAME_POINT_BALL_DESTRUCT_LAZER)  \
  X(GAME_POINT_BALL_DESTRUCT_BRICK) X(GAME_POINT_BALL_DAMAGE_BRICK)                           \
  X(GAME_POINT_STEAM_TOLKUSHKA_ACTION) X(GAME_POINT_BOSS_ONE_TAP)                             \
  X(GAME_POINT_COMPLETE_LEVEL_SIMPLE) X(GAME_POINT_COMPLETE_LEVEL_BOSS)                       \
  X(GAME_POINT_START_BALL) X(GAME_POINT_COLOR_CIRCLE) X(GAME_POINT_ACTIVE_BOOST)

#define BLOTBALL_ORDERS_LAYERS(X)                                                             \
  X(ORDER_GUI) X(ORDER_GUI_BACKGROUND) X(ORDER_GUI_MAIN) X(ORDER_GUI_BASE) X(ORDER_GUI_POPUP) \
  X(ORDER_BALL) X(ORDER_BALL_TUNEL) X(ORDER_FLIPPERS) X(ORDER_SLOPPES_NORMAL)                 \
  X(ORDER_SLOPPES_ACTION) X(ORDER_SLOPPES_ACTION_WAVE) X(ORDER_SLOPPES_ACTION_GLOW)           \
  X(ORDER_CIRCLES_NORMAL) X(ORDER_CIRCLES_ACTION) X(ORDER_CIRCLES_WAVE)                       \
  X(ORDER_BUTTON_CIRCLE_NORMAL) X(ORDER_BUTTON_CIRCLE_ACTION) X(ORDER_FRAMEGROUND)            \
  X(ORDER_BACKGROUND) X(ORDER_BACKGROUND_RUSHECHKI) X(ORDER_BACKGROUND_BALL_POINT_VIEW)       \
  X(ORDER_BACKGROUND_CLOCK_BACK) X(ORDER_BACKGROUND_CLOCK_ARROW) X(ORDER_PAINT_START_UNDER)   \
  X(ORDER_PAINT_LIMIT_UNDER) X(ORDER_PAINT_START_UPPER) X(ORDER_PAINT_LIMIT_UPPER)            \
  X(ORDER_BOLTS_MASKS) X(ORDER_CELL_VIEW_NORMAL) X(ORDER_CELL_VIEW_ACTION) X(ORDER_LAZER)     \
  X(ORDER_LAZER_BASE) X(ORDER_LAZER_ADD) X(ORDER_LAZER_PARTICAL) X(ORDER_BRICK)               \
  X(ORDER_BRICK_PARTICELS) X(ORDER_BRICK_WAVE) X(ORDER_BRIDGE) X(ORDER_LEVEL_GLOW_BASE)       \
  X(ORDER_LEVEL_GLOW_ADD) X(ORDER_STEAM_TIMER)
// clang-format on

#define BLOTBALL_DECLARE_POINTER(n) T* n = nullptr;
#define BLOTBALL_DECLARE_INT(n) int n = 0;

// Groups of type assets: one pointer per member, resolved from the group file kGroup.
// Find gives the member of that name, or null.
#define BLOTBALL_TYPE_GROUP(Name, Type, LIST, group) \
  struct Name {                                      \
    using T = Type;                                  \
    LIST(BLOTBALL_DECLARE_POINTER)                   \
    static constexpr const char* kGroup = group;     \
    T* Find(std::string_view member) const;          \
  };
BLOTBALL_TYPE_GROUP(TypesStyles, TypeStyle, BLOTBALL_TYPES_STYLES, "types/TypesStyles")
BLOTBALL_TYPE_GROUP(TypesButtons, TypeButton, BLOTBALL_TYPES_BUTTONS, "types/TypesButtons")
BLOTBALL_TYPE_GROUP(TypesButtonsLevel, TypeButtonLevel, BLOTBALL_TYPES_BUTTONS_LEVEL, "types/TypesButtonsLevel")
BLOTBALL_TYPE_GROUP(TypesScreens, TypeScreen, BLOTBALL_TYPES_SCREENS, "types/TypesScreens")
BLOTBALL_TYPE_GROUP(TypesWindows, TypeWindow, BLOTBALL_TYPES_WINDOWS, "types/TypesWindows")
BLOTBALL_TYPE_GROUP(TypesIndication, TypeIndicationValue, BLOTBALL_TYPES_INDICATION, "types/TypesIndication")
BLOTBALL_TYPE_GROUP(TypesLevelAction, ScriptableLevelAction, BLOTBALL_TYPES_LEVEL_ACTION, "types/TypesLevelAction")
#undef BLOTBALL_TYPE_GROUP

// Prices in coins or crystals, authored.
struct PricesValue {
  BLOTBALL_PRICES_VALUE(BLOTBALL_DECLARE_INT)
};
// Score points added to the round score per event, authored.
struct GamesPoints {
  BLOTBALL_GAMES_POINTS(BLOTBALL_DECLARE_INT)
};
// Drawing orders (higher is drawn later), authored.
struct OrdersLayers {
  BLOTBALL_ORDERS_LAYERS(BLOTBALL_DECLARE_INT)
};

#undef BLOTBALL_DECLARE_INT
#undef BLOTBALL_DECLARE_POINTER

class DataGameDefines {
 public:
  DataGameDefines();  // every group resolved, defaults as below, no templates
  ~DataGameDefines();
  DataGameDefines(const DataGameDefines&) = delete;
  DataGameDefines& operator=(const DataGameDefines&) = delete;

  // Loads the record from a JSON resource. Never null: a missing or malformed resource
  // logs one error line naming the file and gives a record with the code defaults.
  static std::unique_ptr<DataGameDefines> Load(std::string_view resourceName = "dataGameDefines");
  // The same from an already parsed document (fileName names it in error lines).
  static std::unique_ptr<DataGameDefines> FromJson(const nlohmann::json& doc, std::string_view fileName);

  std::string ANDROID_URL;
  std::string IOS_URL;
  std::string ANDROID_STUDIO_URL;
  std::string IOS_STUDIO_URL;
  std::string PRIVATE_POLICY;
  TypesStyles styles;
  PricesValue pricesValue;
  ScriptableStyleList styleList;
  OrdersLayers ordersLayers;
  GamesPoints gamesPoints;
  TypesButtons typesButtons;
  TypesButtonsLevel typesButtonsLevel;
  TypesScreens typesScreens;
  TypesWindows typesWindows;
  TypesIndication typesIndication;
  TypesLevelAction typesLevelAction;
  ModelsIndication indication;  // templates (owned below) and, after Init, the live set
  float RADIUS_BALL = 0.38f;
  float ABS_FORCE = 250.0f;
  float SCALE_LEVEL = 0.366f;
  float FORCE_SLOW_MOTION = 500.0f;
  engine::Vec2 VALUE_GRAVITY_NORM{0.0f, -0.3f};
  engine::Vec2 VALUE_GRAVITY_SLOWMOTION{0.0f, -0.01f};
  float VALUE_KOEF_SLOWMOTION = 30.0f;
  std::string STR_NAME_GAME_SCENE = "GAME_SCENE";
  std::string STR_NAME_MENU_SCENE = "Menu";
  int DEFAULT_COUNT_BALL = 3;
  int DEFAULT_COUNT_BALLSTEAM = 1;
  float BONUS_ADD_TIME_ROUND = 5.0f;
  float BUTTON_LEVEL_5SEC_MINUS = -5.0f;
  float TIME_WAIT_BOSS_GAMEOVER = 1.0f;
  std::string fontDefault;  // set at start-up to the built-in font's name
  float TIME_ROUND_GAME = 0.0f;
  float TIME_ACTIVATE_LEFT_BOOST = 0.0f;
  float TIME_ACTIVATE_RIGHT_BOOST = 0.0f;
  float TIMER_STEAM_LIMIT_STAR_3 = 40.0f;
  float TIMER_STEAM_LIMIT_STAR_2 = 30.0f;
  float TIMER_STEAM_LIMIT_STAR_1 = 20.0f;

  // Price of unlocking an ordinary level (coins) or the boss (crystals) in a style, and
  // of one use of the left or right boost (crystals); -1 for an unknown style name.
  int PriceOpenLevel(std::string_view styleName, bool boss) const;
  int PriceBoost(std::string_view styleName, bool left) const;

  // The templates the record's indication set points at.
  std::vector<std::unique_ptr<ValuesIndication>> templates;
};
