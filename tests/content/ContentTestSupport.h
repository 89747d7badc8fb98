#pragma once
// Test helpers for the content module: a fresh data folder per test (no saved pictures,
// an empty save store), the game's own assets, a world with the start-up object, and
// frames to step the loader's routines.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/ObjectLoader.h"
#include "core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "support/DataFolder.h"
#include "support/LogCapture.h"

namespace content_test {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder_ = std::make_unique<test_support::DataFolder>("blotball-content-");
    ASSERT_TRUE(dataFolder_->ok());
    dataDir_ = dataFolder_->path();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world_ = std::make_unique<engine::World>();
    world_->CreateScene("Menu");
    ASSERT_NE(Core::Q(), nullptr);
    ASSERT_NE(Core::Q()->Model, nullptr);
  }
  void TearDown() override {
    world_.reset();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);  // drops values stored by the test
    dataFolder_.reset();
  }

  Model& model() { return *Core::Q()->Model; }
  ObjectLoader& loader() { return *ObjectLoader::Q(); }
  engine::World& world() { return *world_; }
  const std::string& dataDir() const { return dataDir_; }

  // Steps frames until done() holds or the limit runs out; the number of frames taken.
  template <typename Pred>
  int FramesUntil(Pred done, int limit = 5000) {
    int n = 0;
    while (!done() && n < limit) {
      world_->Tick(0.02);
      ++n;
    }
    return n;
  }

 private:
  std::unique_ptr<test_support::DataFolder> dataFolder_;
  std::string dataDir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace content_test
