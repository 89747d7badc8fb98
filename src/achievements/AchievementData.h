#pragma once
// The authored description of one achievement: its id, kind, pictures, what a claim
// gives and the list of levels (target value and reward) that applies to that reward
// type, plus the rules for how reported values change its progress.
#include <string>
#include <vector>

// The kind of an achievement.
enum class EnSpecialType : int { NONE = 0, SECRET = 1, DAILY = 2 };

// What a claim gives; also selects the level list of the description.
enum class EnTypeReward : int { MONEY = 0, CRYSTAL = 1, PLAYER_PREFS = 2, INVOKE_FUNC = 3 };

// A level paying coins or crystals.
struct LevelInt {
  float targetValue = 0;
  int reward = 0;
};

// A level that stores an int under a key of the save store.
struct LevelString {
  float targetValue = 0;
  std::string saveKey;
  int saveValue = 0;
  std::string rewardView;  // text shown for the reward
};

// A level that runs a named action (registered in AchievementActions).
struct LevelEvent {
  float targetValue = 0;
  std::string invokingFunc;
  std::string rewardView;
};

struct AchievementData {
  std::string id;
  EnSpecialType specialType = EnSpecialType::NONE;
  std::string icon;        // sprite path of the achievement's picture
  std::string iconReward;  // sprite path of the reward's picture
  EnTypeReward typeReward = EnTypeReward::MONEY;
  std::vector<LevelInt> rewardCash;
  std::vector<LevelString> rewardSavingKey;
  std::vector<LevelEvent> rewardEvent;
  bool dontDecreaseValue = false;
  bool dontDecreaseValueAfterCompletion = false;
  bool collectionUniqueValues = false;

  // Number of levels in the list that typeReward selects (0 for an unknown type).
  int GetCountTargetLevels() const;
  // Target of level i of that list (0 when there is no such level).
  float TargetOfLevel(int i) const;
};
