#pragma once
// Test helpers for the achievements: a fresh data folder per test (the real save store
// starts empty), a world to hold the manager, a controllable day of the year, a
// restart that closes the world and the store and opens them again, and short
// builders of descriptions.
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "achievements/AchievementActions.h"
#include "achievements/AchievementsManager.h"
#include "core/Core.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "support/DataFolder.h"
#include "support/LogCapture.h"

namespace achievements_test {

inline AchievementData Cash(std::string id, EnSpecialType kind, EnTypeReward type,
                            std::initializer_list<LevelInt> levels) {
  AchievementData d;
  d.id = std::move(id);
  d.specialType = kind;
  d.typeReward = type;
  d.rewardCash = levels;
  return d;
}
inline AchievementData Daily(std::string id, std::initializer_list<LevelInt> levels = {{10, 5}}) {
  return Cash(std::move(id), EnSpecialType::DAILY, EnTypeReward::MONEY, levels);
}
inline AchievementData Regular(std::string id, std::initializer_list<LevelInt> levels = {{10, 5}}) {
  return Cash(std::move(id), EnSpecialType::NONE, EnTypeReward::MONEY, levels);
}
inline AchievementData Secret(std::string id) {
  AchievementData d = Cash(std::move(id), EnSpecialType::SECRET, EnTypeReward::CRYSTAL, {{1, 3}});
  d.dontDecreaseValue = true;
  return d;
}

class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder_ = std::make_unique<test_support::DataFolder>("blotball-achieve-");
    ASSERT_TRUE(dataFolder_->ok());
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    AchievementsManager::dayOfYearClock = [this] { return day; };
    AchievementsManager::pickRandomIndex = nullptr;
    AchievementActions::Clear();
    OpenWorld();
  }
  void TearDown() override {
    world_.reset();
    engine::Preferences::CloseDefault();
    AchievementsManager::dayOfYearClock = nullptr;
    AchievementsManager::pickRandomIndex = nullptr;
    AchievementActions::Clear();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    dataFolder_.reset();
    std::error_code ec;
    for (const auto& d : extraDirs_) std::filesystem::remove_all(d, ec);
  }

  static std::string MakeTempDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }

  void OpenWorld() {
    world_ = std::make_unique<engine::World>();
    world_->CreateScene("Menu");
  }
  // Ends the run (world and store closed) and starts a new one on the same data.
  void Restart() {
    world_.reset();
    engine::Preferences::CloseDefault();
    OpenWorld();
  }

  // A manager with these descriptions instead of the authored file, started.
  AchievementsManager* Start(std::vector<AchievementData> descriptions, int countDaily = 3) {
    AchievementsManager* m = world_->CreateWith<AchievementsManager>("AchievementsManager");
    m->descriptionsPath.clear();
    m->achievementsData = std::move(descriptions);
    m->countShowDailyAchievement = countDaily;
    return AchievementsManager::Q();
  }

  // An assets folder of the test's own (for files the game does not ship).
  std::string UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string root = MakeTempDir("blotball-achieve-assets-");
    extraDirs_.push_back(root);
    for (const auto& [path, text] : files) {
      const std::filesystem::path p = std::filesystem::path(root) / path;
      std::filesystem::create_directories(p.parent_path());
      engine::files::WriteAtomic(p.string(), text);
    }
    engine::Resources::Get().SetRoot(root);
    return root;
  }

  static std::vector<std::string> Ids(const AchievementsManager& m) {
    std::vector<std::string> out;
    for (const auto& a : m.Achievements) out.push_back(a->Data.id);
    return out;
  }

  static engine::Preferences& Store() { return engine::Preferences::Default(); }
  static std::string Prefixed(const std::string& key) { return "qwertrew" + key; }

  engine::World& world() { return *world_; }
  int day = 100;

 private:
  std::unique_ptr<test_support::DataFolder> dataFolder_;
  std::vector<std::string> extraDirs_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace achievements_test
