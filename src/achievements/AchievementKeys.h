#pragma once
// The save-store keys of the achievements (the store adds its project prefix).
#include <string>
#include <string_view>

namespace achievement_keys {

// Progress of an achievement (float).
inline std::string Level(std::string_view id) { return "achieve_level_" + std::string(id); }
// Number of claimed levels (int).
inline std::string Reward(std::string_view id) { return "achieve_reward_" + std::string(id); }
// Element i of a collection achievement's run of distinct values (float).
inline std::string UniqueValue(int i, std::string_view id) {
  return "AchievementUniqueValue" + std::to_string(i) + std::string(id);
}
// Day of the year (local time) of the last daily draw (int).
inline constexpr const char* kLastDailyUpdate = "LastDailyAchievementUpdate";
// Id of the i-th daily achievement of the day (string).
inline std::string Daily(int i) { return "DailyAchievement" + std::to_string(i); }

}  // namespace achievement_keys
