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
#include "support/GameWorldTest.h"
#include "support/LogCapture.h"

namespace content_test {

class ContentTest : public test_support::GameWorldTest {
 protected:
  ContentTest() : GameWorldTest("blotball-content-", "Menu") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Core::Q()->Model, nullptr);
  }

  ObjectLoader& loader() { return *ObjectLoader::Q(); }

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
};

}  // namespace content_test
