#pragma once
// The set of persisted values: the 24 authored templates and the live copies built
// from them at start-up (each filled from storage unless it is a round value).
#include <memory>
#include <vector>

#include "core/TypeAssets.h"
#include "core/ValuesIndication.h"

// clang-format off
#define BLOTBALL_INDICATION_LOAD_ORDER(X)                                                   \
  X(INDICATION_SCORE) X(INDICATION_TIMER) X(INDICATION_BOOST_RIGHT) X(INDICATION_BOOST_LEFT) \
  X(INDICATION_BOSS_ONEC_ATTEMPT) X(INDICATION_BUTTON_SHOP) X(INDICATION_BUTTON_ACHIVE)      \
  X(INDICATION_SOUND) X(INDICATION_COUNTER_BALL) X(INDICATION_COIN) X(INDICATION_CRYSTAL)    \
  X(INDICATION_LEVELS_STATES_WOOD) X(INDICATION_LEVELS_STATES_STEAM)                         \
  X(INDICATION_LEVELS_STATES_NEON) X(INDICATION_LEVELS_STATES_WOOD_STAR)                     \
  X(INDICATION_LEVELS_STATES_STEAM_STAR) X(INDICATION_LEVELS_STATES_NEON_STAR)               \
  X(INDICATION_BALLS) X(INDICATION_BALL_CURRENT) X(INDICATION_PROGRESS) X(INDICATION_RATE)   \
  X(INDICATION_AVAILABLE_REPLAY) X(INDICATION_TUTOR) X(INDICATION_TIMER_ADS)
// clang-format on

class ModelsIndication {
 public:
  ModelsIndication() = default;
  ModelsIndication(const ModelsIndication&) = delete;
  ModelsIndication& operator=(const ModelsIndication&) = delete;

  std::vector<std::unique_ptr<ValuesIndication>> ListValuesIndication;  // live values

  // Templates (not owned; null when not authored).
#define BLOTBALL_TEMPLATE_FIELD(n) ValuesIndication* n = nullptr;
  BLOTBALL_INDICATION_LOAD_ORDER(BLOTBALL_TEMPLATE_FIELD)
#undef BLOTBALL_TEMPLATE_FIELD

  // Builds the live set from the templates, in load order.
  void Init();
  // Makes one live value from its template and fills it from storage.
  void CheckKey(ValuesIndication* valueInd);
  // Upgrades stored data of the balls value when its template version rose.
  void PatchStoreValues(ValuesIndication* save, ValuesIndication* app);
  // A level the save holds back ("close_dev1") but the game now offers is closed, or open
  // when the level before it was won, as a win opens the next level; written back.
  void ReleaseHeldBackLevels();

  // The live value of that type (identity), or null.
  ValuesIndication* GetValuesIndication(const TypeIndicationValue* typeIndicationValue) const;
};
