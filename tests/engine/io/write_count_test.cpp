// The count of changes to files tells the browser build which frames wrote saves (and
// must copy the data folder to persistent storage): a change it misses is a lost save
// after a reload, a count without a change an extra copy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;
using test_support::LogCapture;

struct FileCase {
  const char* name;
  std::function<bool(const ScratchFolder&)> change;  // true when the file system changed
};

class WriteCountOfFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(WriteCountOfFiles, MovesExactlyWhenAFileChanged) {
  ScratchFolder scratch;
  LogCapture quiet;  // the failing cases log their one line
  ASSERT_TRUE(files::WriteAtomic(scratch / "old.txt", "old"));
  const auto before = files::WriteCount();
  const bool changed = GetParam().change(scratch);
  EXPECT_EQ(files::WriteCount() - before, changed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, WriteCountOfFiles,
    ::testing::Values(
        FileCase{"WriteNew", [](const ScratchFolder& s) { return files::WriteAtomic(s / "new.txt", "x"); }},
        FileCase{"Overwrite", [](const ScratchFolder& s) { return files::WriteAtomic(s / "old.txt", "y"); }},
        FileCase{"WriteIntoMissingFolder",
                 [](const ScratchFolder& s) { return files::WriteAtomic(s / "no/such/a.txt", "x"); }},
        FileCase{"Rename", [](const ScratchFolder& s) { return files::Rename(s / "old.txt", s / "moved.txt"); }},
        FileCase{"RenameMissing", [](const ScratchFolder& s) { return files::Rename(s / "none", s / "x"); }},
        FileCase{"Remove", [](const ScratchFolder& s) { return files::Remove(s / "old.txt"); }},
        FileCase{"RemoveMissing",
                 [](const ScratchFolder& s) {
                   files::Remove(s / "none");  // true (nothing left) but nothing changed
                   return false;
                 }},
        FileCase{"ReadOnly",
                 [](const ScratchFolder& s) {
                   files::ReadBytes(s / "old.txt");
                   return false;
                 }}),
    test_support::ParamName());

// Runs a callback in the middle of each frame, where the game writes preferences.
struct MidFrameWrites : WorldService {
  explicit MidFrameWrites(World&) {}
  void OnUpdate(World&) override {
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;
};

TEST(WriteCountOfPreferences, AFrameThatWroteCountsOnceAQuietFrameNotAtAll) {
  ScratchFolder scratch;
  auto prefs = std::make_unique<Preferences>(scratch / "preferences.sqlite");
  World world;
  auto& mid = world.Service<MidFrameWrites>();

  mid.onUpdate = [&] {
    for (int i = 0; i < 20; ++i) prefs->SetInt(std::string("k").append(std::to_string(i)), i);
  };
  auto before = files::WriteCount();
  world.Tick(0.016);
  EXPECT_EQ(files::WriteCount() - before, 1u) << "the frame's writes are one commit";

  mid.onUpdate = [&] { prefs->GetInt("k3"); };
  before = files::WriteCount();
  world.Tick(0.016);
  EXPECT_EQ(files::WriteCount(), before) << "reading commits nothing";

  mid.onUpdate = nullptr;
  before = files::WriteCount();
  prefs->SetString("outside", "a frame");  // outside a frame: committed at once
  EXPECT_EQ(files::WriteCount() - before, 1u);
}

}  // namespace
}  // namespace engine
