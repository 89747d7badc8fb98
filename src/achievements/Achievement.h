#pragma once
// A live achievement: its description, the progress reported so far, the number of
// levels claimed and (for a collection achievement) the current run of distinct values.
// Every change is stored at once through the save store and raises UpdateViewEvent;
// a change that leaves a level claimable also tells onOpen (the manager raises the
// event of the achievement's kind).
#include <functional>
#include <string>
#include <vector>

#include "achievements/AchievementData.h"
#include "engine/core/Event.h"

class Achievement {
 public:
  // Loads progress, claims and the collection run of the description's id.
  explicit Achievement(AchievementData data);
  Achievement(const Achievement&) = delete;
  Achievement& operator=(const Achievement&) = delete;

  AchievementData Data;
  float CurrentValue = 0;
  int RewardLevel = 0;
  std::vector<float> uniqueValues;
  engine::Event<> UpdateViewEvent;
  std::function<void(EnSpecialType)> onOpen;

  bool RewardsIsOver() const;
  float GetTargetValue() const;
  bool CanPickUp() const;

  void AddLevel(float _value);
  void SetLevel(float _value);
  void ClearLevel();
  // Claims the current level when it is reached; true when the reward was given.
  bool GetReward();
  std::string GetRewardString() const;

  // Most elements of a collection run read back from the store (guards a damaged value).
  static constexpr int kMaxUniqueValues = 10000;

 private:
  void StoreValue() const;
  void StoreRewardLevel() const;
  void StoreUniqueValues() const;
  void NotifyOpen();
};
