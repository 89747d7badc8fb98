#pragma once
// Test helpers for the configuration and persisted state: a fresh data folder per test
// (so the real save store starts empty), a world to hold the process-wide objects, and
// a restart that closes the world and the store and opens them again.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "support/DataFolder.h"
#include "support/LogCapture.h"

namespace core_test {

// A fresh data folder and world; the game's own assets.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder_ = std::make_unique<test_support::DataFolder>("blotball-core-");
    ASSERT_TRUE(dataFolder_->ok());
    dataDir_ = dataFolder_->path();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    OpenWorld();
  }
  void TearDown() override {
    world_.reset();
    dataFolder_.reset();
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

  Core* StartCore() { return Core::Q(); }
  Model& model() { return *Core::Q()->Model; }
  DataGameDefines& data() { return *Core::Q()->Data; }
  ValuesIndication* Value(TypeIndicationValue* t) { return model().GetValuesIndication(t); }
  const TypesIndication& types() { return data().typesIndication; }

  // Raw access to the stored form (with the project prefix).
  static engine::Preferences& Store() { return engine::Preferences::Default(); }
  static std::string Prefixed(const std::string& key) { return "qwertrew" + key; }

  engine::World& world() { return *world_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::unique_ptr<test_support::DataFolder> dataFolder_;
  std::string dataDir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace core_test
