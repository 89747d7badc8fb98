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

namespace content_test {

// Counts the error lines written while it lives.
class ErrorLines {
 public:
  ErrorLines() { engine::SetLogSink(&Record, this); }
  ~ErrorLines() { engine::SetLogSink(nullptr, nullptr); }
  int count() const { return count_; }
  const std::string& first() const { return first_; }

 private:
  static void Record(engine::LogLevel level, std::string_view line, void* self) {
    auto* me = static_cast<ErrorLines*>(self);
    if (level != engine::LogLevel::Error) return;
    if (me->count_++ == 0) me->first_ = std::string(line);
  }
  int count_ = 0;
  std::string first_;
};

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-content-XXXXXX").string();
    dataDir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(dataDir_.empty());
    setenv("BLOTBALL_DATA_DIR", dataDir_.c_str(), 1);
    engine::files::ResetDataDir();
    engine::Preferences::CloseDefault();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world_ = std::make_unique<engine::World>();
    world_->CreateScene("Menu");
    ASSERT_NE(Core::Q(), nullptr);
    ASSERT_NE(Core::Q()->Model, nullptr);
  }
  void TearDown() override {
    world_.reset();
    engine::Preferences::CloseDefault();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);  // drops values stored by the test
    unsetenv("BLOTBALL_DATA_DIR");
    engine::files::ResetDataDir();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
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
  std::string dataDir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace content_test
