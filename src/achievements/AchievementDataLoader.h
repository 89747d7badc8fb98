#pragma once
// Reads the authored achievement descriptions from a JSON resource:
//   { "countShowDailyAchievement": 3, "isDebug": false,
//     "achievementsData": [ { "id": ..., "specialType": "DAILY", "typeReward": "MONEY",
//                             "rewardCash": [ { "targetValue": 50, "reward": 30 } ], ... } ] }
// Kinds and reward types are written by name. A record with a fault (no id, a repeated
// id, an unknown name, an empty level list, a level without its key or action) is left
// out with one error line naming the file, the record and the fault; the rest still load.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "achievements/AchievementData.h"

struct AchievementDescriptions {
  int countShowDailyAchievement = 3;
  bool isDebug = false;
  std::vector<AchievementData> achievementsData;
};

namespace achievement_loader {

// The descriptions of a parsed document; file names the source in error lines.
AchievementDescriptions Parse(const nlohmann::json& doc, const std::string& file);
// Loads a resource by path (through engine::Resources). Nothing when the file is missing
// or is not JSON (one error line).
std::optional<AchievementDescriptions> Load(const std::string& resourcePath);

const char* Name(EnSpecialType t);
const char* Name(EnTypeReward t);

}  // namespace achievement_loader
