#pragma once
// The process-wide keeper of the achievements: the authored descriptions and the live
// list (today's dailies first, then the regular and secret ones in authored order).
// Game code reports progress by id through the static AddLevel / SetLevel; unknown ids
// and ids of dailies not drawn today are ignored. The Open* events fire whenever a
// change leaves a level of that kind claimable.
//
// The dailies are drawn at the first start of each local day of the year and kept in
// the save store, so later starts on that day restore the same set with its progress.
// The first manager object that starts keeps itself across scene loads; later ones
// remove themselves.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/Achievement.h"
#include "achievements/AchievementData.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

class AchievementsManager : public Singleton<AchievementsManager> {
 public:
  // The authored descriptions, read when the manager starts. Empty: keep the
  // achievementsData and countShowDailyAchievement set on the object.
  static constexpr const char* kDescriptionsResource = "achievements/achievements";
  std::string descriptionsPath = kDescriptionsResource;

  std::vector<AchievementData> achievementsData;
  std::vector<std::unique_ptr<Achievement>> Achievements;
  // Dailies shown per day; after start the number of dailies actually live.
  int countShowDailyAchievement = 3;
  bool isDebug = false;

  engine::Event<> OpenDailyAchievement;
  engine::Event<> OpenRegularAchievement;
  engine::Event<> OpenSecretAchievement;

  // Set by the first manager that starts; later ones remove themselves.
  static inline bool isDeleteObject = false;

  // Today's day of the year, 1..366 (tests replace it; default: the local clock).
  static inline std::function<int()> dayOfYearClock;
  // Picks an index in 0..count-1 for the daily draw (tests replace it; default:
  // uniformly at random).
  static inline std::function<int(int count)> pickRandomIndex;
  static int LocalDayOfYear();

  // Progress reports, acting on the manager that Q finds.
  static void AddLevel(std::string_view _id, float _value);
  static void SetLevel(std::string_view _id, float _value);
  static float GetLevel(std::string_view _id);
  // For each secret achievement in list order: claimable or fully claimed.
  static std::vector<bool> GetOpenStatusSecretAchievements();

  // The live achievement with that id, or null.
  Achievement* Find(std::string_view _id) const;
  // The description with that id, or null.
  const AchievementData* FindData(std::string_view _id) const;
  // Whether the live list has been built.
  bool isBuilt() const { return built_; }

  void OnDestroy() override;

 protected:
  void StartStep() override;

 private:
  void InitDaily();
  void InitRegular();
  Achievement* Append(const AchievementData& data);
  void RaiseOpen(EnSpecialType kind);
  int DrawIndex(int count);

  bool built_ = false;
  static inline AchievementsManager* firstInstance_ = nullptr;
};
