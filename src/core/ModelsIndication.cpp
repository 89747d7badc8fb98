/*
 * Builds the live value set from the authored values. Init clones each one through CheckKey, which
 * lays the saved elements over the copy and writes the authored element where the save has no key.
 * Held-back levels are released last, since that step looks up the finished copies. The authored
 * objects are only read, and ListValuesIndication owns the live ones.
 */
#include "core/ModelsIndication.h"

#include <algorithm>
#include <utility>

#include "core/SaveManager.h"

void ModelsIndication::Init() {
  // Destroys the earlier live values, so pointers taken from GetValuesIndication before this call
  // are no longer valid.
  ListValuesIndication.clear();
#define BLOTBALL_CHECK_KEY(n) CheckKey(n);
  BLOTBALL_INDICATION_LOAD_ORDER(BLOTBALL_CHECK_KEY)
#undef BLOTBALL_CHECK_KEY
  ReleaseHeldBackLevels();
}

void ModelsIndication::ReleaseHeldBackLevels() {
  static const std::string kHeldBack = "close_dev1";
  const std::pair<ValuesIndication*, ValuesIndication*> styles[] = {
      {INDICATION_LEVELS_STATES_WOOD, INDICATION_LEVELS_STATES_WOOD_STAR},
      {INDICATION_LEVELS_STATES_STEAM, INDICATION_LEVELS_STATES_STEAM_STAR},
      {INDICATION_LEVELS_STATES_NEON, INDICATION_LEVELS_STATES_NEON_STAR}};
  for (const auto& [authored, authoredStars] : styles) {
    ValuesIndication* live = authored ? GetValuesIndication(authored->type) : nullptr;
    if (!live) continue;
    ValuesIndication* stars = authoredStars ? GetValuesIndication(authoredStars->type) : nullptr;
    const int n = static_cast<int>(std::min(live->listSrtring.size(), authored->listSrtring.size()));
    for (int i = 0; i < n; ++i) {
      // Acts only where the save still holds a level back and the authored list no longer does.
      if (live->listSrtring[i] != kHeldBack || authored->listSrtring[i] == kHeldBack) continue;
      // Stars on the level before open this one: with stars 2 and 0 in slots 0 and 1, slot 1 opens
      // and slot 2 closes.
      const bool previousWon =
          i > 0 && stars && i - 1 < static_cast<int>(stars->listInt.size()) && stars->listInt[i - 1] > 0;
      live->SetValue(std::string(previousWon ? "open" : "close"), i);
    }
    live->SetDefaultList();
  }
}

void ModelsIndication::CheckKey(ValuesIndication* valueInd) {
  if (!valueInd) return;  // not authored: the value does not exist
  std::unique_ptr<ValuesIndication> copy = valueInd->Clone();
  ValuesIndication& v = *copy;
  if (!v.isRoundValue && v.HasValueList()) {
    // A key that holds a value of another kind (damaged data) reads as the authored
    // element instead of zero, so a stray write cannot wipe a balance.
    for (int i = 0; i < static_cast<int>(v.listInt.size()); ++i) {
      const std::string key = v.KeyInt(i);
      if (SaveManager::HasKey(key)) v.SetValue(SaveManager::GetKey(key, v.listInt[i]), i, true);
      else v.ToPlayPrefs(v.listInt[i], i);
    }
    for (int i = 0; i < static_cast<int>(v.listFloat.size()); ++i) {
      const std::string key = v.KeyFloat(i);
      if (SaveManager::HasKey(key)) v.SetValue(SaveManager::GetKey(key, v.listFloat[i]), i, true);
      else v.ToPlayPrefs(v.listFloat[i], i);
    }
    for (int i = 0; i < static_cast<int>(v.listBool.size()); ++i) {
      const std::string key = v.KeyBool(i);
      if (SaveManager::HasKey(key)) v.SetValue(SaveManager::GetKey(key, static_cast<bool>(v.listBool[i])), i, true);
      else v.ToPlayPrefs(static_cast<bool>(v.listBool[i]), i);
    }
    for (int i = 0; i < static_cast<int>(v.listSrtring.size()); ++i) {
      const std::string key = v.KeyString(i);
      if (SaveManager::HasKey(key)) v.SetValue(SaveManager::GetKey(key, v.listSrtring[i]), i, true);
      else v.ToPlayPrefs(v.listSrtring[i], i);
    }
    // A save without a version key reads as 0, so an authored version of 1 triggers the patch.
    const int storedVersion = SaveManager::GetKey(v.KeyVersion(), 0);
    if (storedVersion < valueInd->version) PatchStoreValues(&v, valueInd);
  }
  ListValuesIndication.push_back(std::move(copy));
  // The reference stays valid after the move, because only the pointer changed hands, not the
  // object.
  v.SetDefaultList();
}

void ModelsIndication::PatchStoreValues(ValuesIndication* save, ValuesIndication* app) {
  // Only the ball list has a patch; other values keep what the save holds.
  if (!save || !app || app != INDICATION_BALLS) return;
  for (int b = 0; b < static_cast<int>(save->listSrtring.size()); ++b) {
    if (save->GetValue(std::string(), b).empty()) continue;  // owned
    if (b >= 1 && b <= 3) save->SetValue(std::string("reward"), b);
    if (app->HasValueList(0, b)) save->SetValue(app->GetValue(0, b), b);
  }
  save->version = app->version;
  // Storing the version stops the patch from running at each start and refilling the video counts.
  SaveManager::SetKey(save->KeyVersion(), save->version);
}

ValuesIndication* ModelsIndication::GetValuesIndication(const TypeIndicationValue* t) const {
  if (!t) return nullptr;
  for (const auto& v : ListValuesIndication)
    if (v->type == t) return v.get();
  return nullptr;
}
