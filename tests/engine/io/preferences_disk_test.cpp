// The preference store on disks that fill up or cannot be written, and on files that
// are not what they should be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/io/FaultyDisk.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using engine::testing::FaultyDisk;
using engine::testing::ScratchFolder;
using test_support::LogCapture;

struct EachFrame : WorldService {
  explicit EachFrame(World&) {}
  void OnUpdate(World&) override {
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;
};

// Plays frames the way a round does: a cooldown value changes every frame, and at one
// frame the round is won (coins, stars and the next level's lock change together).
struct Round {
  Preferences& store;
  int winAtFrame;
  int frame = 0;
  void Frame() {
    ++frame;
    store.SetFloat("boost_left_cooldown", 30.0f - frame * 0.016f);
    if (frame == winAtFrame) {
      store.SetInt("coins", store.GetInt("coins") + 250);
      store.SetInt("stars_wood_3", 3);
      store.SetString("level_wood_4", "open");
    }
  }
  void Play(int frames) {
    World world;
    world.Service<EachFrame>().onUpdate = [this] { Frame(); };
    for (int i = 0; i < frames; ++i) world.Tick(0.016);
  }
};

class PreferencesDiskTest : public ::testing::Test {
 protected:
  std::string path() const { return scratch / "preferences.sqlite"; }
  std::unique_ptr<Preferences> Open() const { return std::make_unique<Preferences>(path()); }
  void StoreStartingProgress() {
    auto p = Open();
    p->SetInt("coins", 100);
    p->SetString("level_wood_4", "close");
  }
  void ExpectTheWinStored() {
    auto p = Open();
    EXPECT_EQ(p->GetInt("coins"), 350);
    EXPECT_EQ(p->GetInt("stars_wood_3"), 3);
    EXPECT_EQ(p->GetString("level_wood_4"), "open");
  }
  ScratchFolder scratch;
};

// Minutes of play on a disk with little room: the store's log must stay small, so the
// win late in the run still reaches the file.
TEST_F(PreferencesDiskTest, AWinLateInALongRunIsStoredOnASmallDisk) {
  StoreStartingProgress();
  {
    FaultyDisk disk(scratch.path());
    disk.SetBudget(disk.FolderBytes() + 1024 * 1024);  // 1 MB left
    LogCapture log;
    {
      auto p = Open();
      Round{*p, 2500}.Play(2600);
    }
    EXPECT_EQ(disk.refusedWrites(), 0) << log.Texts().front();
    EXPECT_LE(disk.FolderBytes(), 1024 * 1024);
  }
  ExpectTheWinStored();
}

// Frames near the game's pace commit every frame, yet the disk flushes of folding the log
// into the file run off the game thread; the commit itself flushes the header of a log
// begun afresh (SQLite's rule for a reused log), and folds only when the worker has fallen
// far behind (a very busy machine). The log stays small, and everything played is in the
// file afterwards.
TEST_F(PreferencesDiskTest, FoldingTheLogFlushesTheDiskOffTheGameThread) {
  StoreStartingProgress();
  {
    FaultyDisk disk(scratch.path());
    {
      auto p = Open();
      World world;
      Round round{*p, 350};
      long long largest = 0;
      world.Service<EachFrame>().onUpdate = [&] {
        round.Frame();
        largest = std::max(largest, disk.FolderBytes());
      };
      for (int i = 0; i < 400; ++i) {
        world.Tick(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the rest of a frame
      }
      EXPECT_GT(disk.logStarts(), 2);
      // Folding here flushes twice more each time: the old way made this 3 × logStarts.
      EXPECT_LT(disk.syncsOnThisThread(), 2 * disk.logStarts());
      EXPECT_GT(disk.syncsOnOtherThreads(), disk.syncsOnThisThread());
      EXPECT_LT(largest, 512 * 1024);
    }
  }
  ExpectTheWinStored();
  auto p = Open();
  EXPECT_NEAR(p->GetFloat("boost_left_cooldown"), 30.0f - 400 * 0.016f, 1e-3f);
}

// Frames that change nothing (values set to what they already hold) write nothing.
TEST_F(PreferencesDiskTest, FramesThatChangeNothingWriteNothing) {
  StoreStartingProgress();
  FaultyDisk disk(scratch.path());
  auto p = Open();
  World world;
  int frame = 0;
  world.Service<EachFrame>().onUpdate = [&] {
    ++frame;
    p->SetInt("coins", 100);
    p->SetString("level_wood_4", "close");
    if (frame == 50) p->SetInt("coins", 101);
  };
  for (int i = 0; i < 40; ++i) world.Tick(0.016);
  EXPECT_EQ(disk.writes(), 0);
  for (int i = 0; i < 20; ++i) world.Tick(0.016);
  EXPECT_GT(disk.writes(), 0);  // frame 50 and frame 51 (back to 100) changed something
  const int afterChanges = disk.writes();
  for (int i = 0; i < 40; ++i) world.Tick(0.016);
  EXPECT_EQ(disk.writes(), afterChanges);
}

// The disk is full for a while: the values wait in memory, are retried, and reach the
// file once there is room again; the log says so once when it starts and once when it ends.
TEST_F(PreferencesDiskTest, AFullDiskKeepsTheValuesAndSavesThemWhenRoomReturns) {
  StoreStartingProgress();
  {
    FaultyDisk disk(scratch.path());
    LogCapture log;
    auto p = Open();
    Round round{*p, 30};
    World world;
    world.Service<EachFrame>().onUpdate = [&] { round.Frame(); };
    for (int i = 0; i < 10; ++i) world.Tick(0.016);
    disk.SetBudget(0);  // full, and not of the store's own files
    for (int i = 0; i < 100; ++i) world.Tick(0.016);
    EXPECT_GT(disk.refusedWrites(), 0);
    EXPECT_EQ(p->GetInt("coins"), 350);  // the game goes on with its values
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find(path()), std::string::npos) << log.Texts()[0];
    EXPECT_NE(log.Texts()[0].find("full"), std::string::npos) << log.Texts()[0];

    disk.SetBudget(-1);
    world.Tick(0.016);
    ASSERT_EQ(log.Texts().size(), 2u);
    EXPECT_NE(log.Texts()[1].find("saved"), std::string::npos) << log.Texts()[1];
    for (int i = 0; i < 10; ++i) world.Tick(0.016);
    EXPECT_EQ(log.Texts().size(), 2u);
  }
  ExpectTheWinStored();
}

// A full disk whose room is taken by the store's own log: making room by folding the
// log into the file lets the commit through without waiting for the player.
TEST_F(PreferencesDiskTest, AFullDiskFreesTheStoresOwnLogAndCommits) {
  StoreStartingProgress();
  {
    FaultyDisk disk(scratch.path());
    auto p = Open();
    Round round{*p, 200};
    World world;
    world.Service<EachFrame>().onUpdate = [&] { round.Frame(); };
    for (int i = 0; i < 40; ++i) world.Tick(0.016);  // the log holds some frames now
    disk.SetBudget(disk.FolderBytes());
    for (int i = 0; i < 200; ++i) world.Tick(0.016);
    EXPECT_EQ(p->GetInt("coins"), 350);
  }
  ExpectTheWinStored();
}

TEST_F(PreferencesDiskTest, AtExitTheLogSaysPlainlyWhatCouldNotBeSaved) {
  StoreStartingProgress();
  FaultyDisk disk(scratch.path());
  disk.SetBudget(0);
  LogCapture log;
  {
    auto p = Open();
    Round{*p, 5}.Play(20);
  }
  ASSERT_GE(log.Texts().size(), 2u);
  const std::string& last = log.Texts().back();
  EXPECT_NE(last.find("not saved"), std::string::npos) << last;
  EXPECT_NE(last.find(path()), std::string::npos) << last;
}

// The file can be read but not written (a read-only mount, a locked folder or file, a
// full disk at start): the stored progress is played from memory and one line says why
// nothing is saved.
TEST_F(PreferencesDiskTest, AReadOnlyStoreIsPlayedFromMemory) {
  StoreStartingProgress();
  {
    FaultyDisk disk(scratch.path());
    disk.SetReadOnly(true);
    LogCapture log;
    {
      auto p = Open();
      EXPECT_EQ(p->GetInt("coins"), 100);
      EXPECT_EQ(p->GetString("level_wood_4"), "close");
      Round{*p, 3}.Play(10);
      EXPECT_EQ(p->GetInt("coins"), 350);
    }
    ASSERT_GE(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("not being saved"), std::string::npos) << log.Texts()[0];
    EXPECT_NE(log.Texts()[0].find(path()), std::string::npos) << log.Texts()[0];
    EXPECT_EQ(log.CountContaining("not being saved"), 1);
  }
  auto p = Open();  // the file itself was left as it was
  EXPECT_EQ(p->GetInt("coins"), 100);
  EXPECT_FALSE(p->HasKey("stars_wood_3"));
}

// The same with real permissions where they apply (they do not bind the superuser).
TEST_F(PreferencesDiskTest, ALockedFolderOrFileIsPlayedFromMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> lock;
  };
  const std::vector<Case> cases{
      {"folder 555", [](const std::string& f) { chmod(files::ParentDir(f).c_str(), 0555); }},
      {"file 444", [](const std::string& f) { chmod(f.c_str(), 0444); }},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string file = folder / "preferences.sqlite";
    { Preferences(file).SetInt("coins", 100); }
    c.lock(file);
    LogCapture log;
    {
      Preferences p(file);
      EXPECT_EQ(p.GetInt("coins"), 100) << c.what;
      p.SetInt("coins", 5);
      EXPECT_EQ(p.GetInt("coins"), 5) << c.what;
    }
    EXPECT_EQ(log.CountContaining("not being saved"), 1) << c.what << ": " << log.Texts().front();
    chmod(folder.path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    EXPECT_EQ(Preferences(file).GetInt("coins"), 100) << c.what;
  }
}

// Odd things at the store's path: each is named with its cause in one line.
TEST_F(PreferencesDiskTest, AnOddFileAtTheStorePathIsNamedWithItsCause) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* cause;
  };
  const std::vector<Case> cases{
      {"a folder", [](const std::string& f) { files::MakeDirs(f); }, "folder"},
      {"an empty file", [](const std::string& f) { files::WriteAtomic(f, ""); }, "empty"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string file = folder / "preferences.sqlite";
    c.make(file);
    LogCapture log;
    Preferences p(file);
    ASSERT_EQ(log.Texts().size(), 1u) << c.what;
    EXPECT_NE(log.Texts()[0].find(file), std::string::npos) << log.Texts()[0];
    EXPECT_NE(log.Texts()[0].find(c.cause), std::string::npos) << log.Texts()[0];
    p.SetInt("a", 1);
    EXPECT_EQ(p.GetInt("a"), 1) << c.what;
  }
}

}  // namespace
}  // namespace engine
