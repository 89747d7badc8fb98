/*
 * Tracks one achievement's progress through its target levels and pays the reward of each.
 * CurrentValue is the progress and RewardLevel the number of levels already claimed, which also
 * picks the current target. AddLevel and SetLevel change the progress, save it, then tell onOpen
 * and the views; GetReward moves to the next level and pays. State is written through SaveManager
 * at each change and read back in the constructor, so the memory and the saved keys must change
 * together.
 */
#include "achievements/Achievement.h"

#include <algorithm>
#include <cmath>

#include "achievements/AchievementActions.h"
#include "achievements/AchievementKeys.h"
#include "core/Core.h"
#include "core/Model.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"

namespace {

// Relies on MONEY being the first and INVOKE_FUNC the last enumerator; a new type has to go
// between them.
bool KnownRewardType(EnTypeReward t) {
  const int v = static_cast<int>(t);
  return v >= static_cast<int>(EnTypeReward::MONEY) && v <= static_cast<int>(EnTypeReward::INVOKE_FUNC);
}

}  // namespace

// Saved values are not taken as they are: progress that is not finite becomes 0 and a negative
// claim count is raised to 0.
Achievement::Achievement(AchievementData data) : Data(std::move(data)) {
  CurrentValue = SaveManager::GetKey(achievement_keys::Level(Data.id), 0.0f);
  if (!std::isfinite(CurrentValue)) CurrentValue = 0;
  RewardLevel = std::max(0, SaveManager::GetKey(achievement_keys::Reward(Data.id), 0));
  if (Data.collectionUniqueValues && CurrentValue > 0) {
    // The progress doubles as the number of saved values, so 3 reads indexes 0 to 2. The cap keeps
    // a huge saved number from reserving huge memory.
    const int count = static_cast<int>(std::min<float>(CurrentValue, static_cast<float>(kMaxUniqueValues)));
    uniqueValues.reserve(count);
    for (int i = 0; i < count; ++i)
      uniqueValues.push_back(SaveManager::GetKey(achievement_keys::UniqueValue(i, Data.id), 0.0f));
  }
}

bool Achievement::RewardsIsOver() const {
  if (!KnownRewardType(Data.typeReward)) return false;
  return RewardLevel >= Data.GetCountTargetLevels();
}

float Achievement::GetTargetValue() const {
  const int count = Data.GetCountTargetLevels();
  if (count == 0) return 0;
  // When all is claimed the last target stays: with three levels and RewardLevel 3, index 2 is
  // used.
  return Data.TargetOfLevel(std::min(RewardLevel, count - 1));
}

bool Achievement::CanPickUp() const { return !RewardsIsOver() && CurrentValue >= GetTargetValue(); }

void Achievement::AddLevel(float _value) {
  if (!std::isfinite(_value)) return;
  if (!Data.collectionUniqueValues) {
    CurrentValue += _value;
    StoreValue();
  } else if (CurrentValue < GetTargetValue()) {
    // The run of distinct values ending with the latest one.
    auto seen = std::find(uniqueValues.begin(), uniqueValues.end(), _value);
    // A repeat cuts the run up to and including its earlier place: after 1, 2, 3 a new 2 leaves 3,
    // 2 and the progress drops from 3 to 2.
    if (seen != uniqueValues.end()) uniqueValues.erase(uniqueValues.begin(), seen + 1);
    uniqueValues.push_back(_value);
    CurrentValue = static_cast<float>(uniqueValues.size());
    StoreValue();
    StoreUniqueValues();
  }
  NotifyOpen();
  UpdateViewEvent.Invoke();
}

void Achievement::SetLevel(float _value) {
  if (Data.collectionUniqueValues || !std::isfinite(_value)) return;
  // This flag wins over the next one: progress 5 stays 5 when 3 is reported. With the other flag
  // the value is free until it reaches the target, then stands still until a claim raises the
  // target.
  if (Data.dontDecreaseValue) CurrentValue = std::max(CurrentValue, _value);
  else if (Data.dontDecreaseValueAfterCompletion) {
    if (CurrentValue < GetTargetValue()) CurrentValue = _value;
  } else CurrentValue = _value;
  StoreValue();
  NotifyOpen();
  UpdateViewEvent.Invoke();
}

void Achievement::ClearLevel() {
  CurrentValue = 0;
  RewardLevel = 0;
  uniqueValues.clear();  // the run starts again with the progress
  // The saved distinct values can stay, as a progress of 0 makes the constructor read none of
  // them.
  StoreValue();
  StoreRewardLevel();
  UpdateViewEvent.Invoke();
}

bool Achievement::GetReward() {
  const int level = RewardLevel;
  // The bounds are tested before TargetOfLevel, so it is never asked for a level that does not
  // exist.
  if (level < 0 || level >= Data.GetCountTargetLevels() || CurrentValue < Data.TargetOfLevel(level)) return false;

  Model* model = nullptr;
  if (Data.typeReward == EnTypeReward::MONEY || Data.typeReward == EnTypeReward::CRYSTAL) {
    // Looked up before the claim is counted, so a missing model leaves the level open for another
    // try.
    model = GameModel();
    if (!model) {
      engine::LogError("achievement '" + Data.id + "': no game model to pay the reward; the level stays unclaimed");
      return false;
    }
  }
  // The claim is counted before the reward is paid, so a report made while paying
  // (coins advance an achievement themselves) sees the next level.
  RewardLevel = level + 1;
  StoreRewardLevel();
  // The reward lists are indexed unchecked, so each must hold an entry for every level that
  // GetCountTargetLevels reports.
  switch (Data.typeReward) {
    case EnTypeReward::MONEY: model->Coin(Data.rewardCash[level].reward); break;
    case EnTypeReward::CRYSTAL: model->Crystal(Data.rewardCash[level].reward); break;
    case EnTypeReward::PLAYER_PREFS:
      SaveManager::SetKey(Data.rewardSavingKey[level].saveKey, Data.rewardSavingKey[level].saveValue);
      break;
    case EnTypeReward::INVOKE_FUNC: AchievementActions::Run(Data.rewardEvent[level].invokingFunc); break;
  }
  UpdateViewEvent.Invoke();
  return true;
}

std::string Achievement::GetRewardString() const {
  // Empty once every level is claimed.
  if (RewardLevel < 0 || RewardLevel >= Data.GetCountTargetLevels()) return {};
  switch (Data.typeReward) {
    case EnTypeReward::MONEY:
    case EnTypeReward::CRYSTAL: return std::to_string(Data.rewardCash[RewardLevel].reward);
    case EnTypeReward::PLAYER_PREFS: return Data.rewardSavingKey[RewardLevel].rewardView;
    case EnTypeReward::INVOKE_FUNC: return Data.rewardEvent[RewardLevel].rewardView;
  }
  return {};
}

void Achievement::StoreValue() const { SaveManager::SetKey(achievement_keys::Level(Data.id), CurrentValue); }

void Achievement::StoreRewardLevel() const { SaveManager::SetKey(achievement_keys::Reward(Data.id), RewardLevel); }

void Achievement::StoreUniqueValues() const {
  for (int i = 0; i < static_cast<int>(uniqueValues.size()); ++i)
    SaveManager::SetKey(achievement_keys::UniqueValue(i, Data.id), uniqueValues[i]);
}

void Achievement::NotifyOpen() {
  // Runs after each report while a reward is waiting, so onOpen can be called many times for the
  // same level.
  if (CanPickUp() && onOpen) onOpen(Data.specialType);
}
