#pragma once
// A test on a fresh run of the game: an empty data folder, the shipped assets, a world
// with one scene and the game's start-up object alive; at the end the world goes first,
// the shipped assets are put back, then the folder goes. The subsystems' fixtures build
// on it.
#include <stdlib.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "support/DataFolder.h"
#include "support/Stepping.h"

namespace test_support {

class GameWorldTest : public ::testing::Test {
 protected:
  // The data folder's name starts with folderPrefix; the world opens with scene; with a
  // language ("en", "ru") the interface speaks it whatever the machine's.
  GameWorldTest(const char* folderPrefix, const char* scene, const char* language = nullptr)
      : folderPrefix_(folderPrefix), scene_(scene), language_(language) {}

  void SetUp() override {
    dataFolder_ = std::make_unique<DataFolder>(folderPrefix_);
    ASSERT_TRUE(dataFolder_->ok());
    if (language_) setenv("BLOTBALL_LANG", language_, 1);
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world_ = std::make_unique<engine::World>();
    world_->CreateScene(scene_);
    ASSERT_NE(Core::Q(), nullptr);
  }
  void TearDown() override {
    world_.reset();
    if (language_) unsetenv("BLOTBALL_LANG");
    // Back on the shipped assets, dropping what the test loaded or pointed elsewhere,
    // before the folder goes.
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    dataFolder_.reset();
  }

  engine::World& world() { return *world_; }
  Model& model() { return *Core::Q()->Model; }
  DataGameDefines& data() { return *Core::Q()->Data; }
  const std::string& dataDir() const { return dataFolder_->path(); }

  // Frames of 20 ms, one physics step each.
  void Frames(int n) { test_support::Frames(*world_, n); }
  void Seconds(double s) { test_support::Seconds(*world_, s); }

  std::unique_ptr<engine::World> world_;

 private:
  const char* folderPrefix_;
  const char* scene_;
  const char* language_;
  std::unique_ptr<DataFolder> dataFolder_;
};

}  // namespace test_support
