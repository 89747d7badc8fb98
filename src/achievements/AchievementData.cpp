/*
 * Answers how many levels an achievement has and what each needs, reading only the list that
 * typeReward selects.
 */
#include "achievements/AchievementData.h"

int AchievementData::GetCountTargetLevels() const {
  switch (typeReward) {
    case EnTypeReward::MONEY:
    case EnTypeReward::CRYSTAL: return static_cast<int>(rewardCash.size());
    case EnTypeReward::PLAYER_PREFS: return static_cast<int>(rewardSavingKey.size());
    case EnTypeReward::INVOKE_FUNC: return static_cast<int>(rewardEvent.size());
  }
  return 0;
}

// The range check uses the same list as the switch below, so the index holds even when the three
// lists differ in length.
float AchievementData::TargetOfLevel(int i) const {
  if (i < 0 || i >= GetCountTargetLevels()) return 0;
  switch (typeReward) {
    case EnTypeReward::MONEY:
    case EnTypeReward::CRYSTAL: return rewardCash[i].targetValue;
    case EnTypeReward::PLAYER_PREFS: return rewardSavingKey[i].targetValue;
    case EnTypeReward::INVOKE_FUNC: return rewardEvent[i].targetValue;
  }
  return 0;
}
