/*
 * Checks the preference store on real SQLite files: value types, deletion, batching by frame,
 * crashes and damaged files. Many tests write through one store, destroy it and open another on
 * the same path, so what they read back must have come from disk. Outside World::Tick a write is
 * committed at once, while writes made during a tick are readable immediately but reach the file
 * when the frame ends or the store closes. MidFrame gives the tests a way to run code inside that
 * window.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;
using test_support::LogCapture;

// Runs a callback in the middle of each frame, where game code writes preferences.
struct MidFrame : WorldService {
  explicit MidFrame(World&) {}
  void OnUpdate(World&) override {
    if (onUpdate) onUpdate();
  }
  // May be empty, in which case the frame does nothing. The callbacks capture test locals by
  // reference, so they must not run after those locals are gone.
  std::function<void()> onUpdate;
};

class PreferencesTest : public ::testing::Test {
 protected:
  std::string path() const { return scratch / "preferences.sqlite"; }
  // Each call makes a separate store on the same file, so two can be open together and one can
  // show what the other has committed.
  std::unique_ptr<Preferences> Open() const { return std::make_unique<Preferences>(path()); }
  ScratchFolder scratch;
};

TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveReopening) {
  // The length is given because construction from the literal alone would stop at the NUL and
  // yield just "a".
  const std::string withNul("a\0b", 3);
  {
    auto p = Open();
    p->SetInt("coins", 10);
    p->SetInt("coins", -42);  // overwrite
    p->SetFloat("volume", 0.35f);
    p->SetString("name", "Мяч");
    p->SetString(withNul, withNul);
    p->SetInt("gone", 1);
    p->DeleteKey("gone");
    p->SetFloat("far", std::numeric_limits<float>::infinity());
  }
  auto p = Open();
  EXPECT_EQ(p->GetInt("coins"), -42);
  EXPECT_EQ(p->GetFloat("volume"), 0.35f);
  EXPECT_EQ(p->GetString("name"), "Мяч");
  EXPECT_EQ(p->GetString(withNul), withNul);
  EXPECT_EQ(p->GetString(std::string_view("a")), "");  // the NUL is part of the key
  EXPECT_TRUE(std::isinf(p->GetFloat("far")));
  EXPECT_FALSE(p->HasKey("gone"));
  EXPECT_EQ(p->GetInt("gone", 7), 7);

  p->DeleteAll();
  EXPECT_FALSE(p->HasKey("coins"));
  p->SetInt("after", 3);  // a write after DeleteAll in the same batch survives it
  // Closed explicitly first: a plain assignment would open the new store while the old one was
  // still alive.
  p.reset();
  p = Open();
  EXPECT_FALSE(p->HasKey("coins"));
  EXPECT_FALSE(p->HasKey("name"));
  EXPECT_EQ(p->GetInt("after"), 3);
}

TEST_F(PreferencesTest, AKeyOfAnotherTypeReadsAsTheDefault) {
  auto p = Open();
  p->SetInt("i", 5);
  p->SetFloat("f", 2.5f);
  p->SetString("s", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Nothing is converted between types. The float 2.5 read as an integer gives the default -1, not
  // 2, and the text "12" gives -1, not 12. HasKey still reports such a key as present.
  for (const Case& c : std::vector<Case>{{"i", 5, -1.0f, "def"}, {"f", -1, 2.5f, "def"}, {"s", -1, -1.0f, "12"}}) {
    EXPECT_TRUE(p->HasKey(c.key));
    EXPECT_EQ(p->GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(p->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(p->GetString(c.key, "def"), c.asString) << c.key;
  }
  // Setting another type replaces the value and its type, also on disk.
  p->SetString("i", "now text");
  p.reset();
  p = Open();
  EXPECT_EQ(p->GetInt("i", -1), -1);
  EXPECT_EQ(p->GetString("i"), "now text");
}

TEST_F(PreferencesTest, NaNIsRefusedAndTheOldValueKept) {
  auto p = Open();
  p->SetFloat("speed", 1.5f);
  p->SetFloat("speed", std::nanf(""));
  EXPECT_EQ(p->GetFloat("speed"), 1.5f);
  // With no earlier value to keep, a refused write must not create the key at all.
  p->SetFloat("fresh", std::nanf(""));
  EXPECT_FALSE(p->HasKey("fresh"));
  p.reset();
  EXPECT_EQ(Open()->GetFloat("speed"), 1.5f);
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNotSql) {
  // Pasted into SQL text, this would end the string and the statement and then empty the table. It
  // serves as both key and value, and the surviving "keep" shows that the deletion never ran.
  const std::string evil = "x'); DELETE FROM preferences; --";
  {
    auto p = Open();
    p->SetInt("keep", 1);
    p->SetString(evil, evil);
    p->SetInt("it's", 2);
  }
  auto p = Open();
  EXPECT_EQ(p->GetInt("keep"), 1);
  EXPECT_EQ(p->GetString(evil), evil);
  EXPECT_EQ(p->GetInt("it's"), 2);
}

TEST_F(PreferencesTest, OutsideAFrameAWriteIsOnDiskAtOnce) {
  auto p = Open();
  p->SetInt("a", 1);
  p->SetString("b", "x");
  p->DeleteKey("b");
  // The first store is still open, so what is seen here cannot be due to a commit made on closing.
  auto other = Open();  // a second connection sees the file only
  EXPECT_EQ(other->GetInt("a"), 1);
  EXPECT_FALSE(other->HasKey("b"));
}

TEST_F(PreferencesTest, WritesOfAFrameAreReadableAtOnceAndCommittedAtItsEnd) {
  auto p = Open();
  p->SetInt("old", 1);
  World world;
  bool checked = false;
  world.Service<MidFrame>().onUpdate = [&] {
    for (int i = 0; i < 50; ++i) p->SetInt(std::string("k").append(std::to_string(i)), i);
    p->SetFloat("f", 4.0f);
    p->DeleteKey("old");
    EXPECT_EQ(p->GetInt("k49"), 49);
    EXPECT_EQ(p->GetFloat("f"), 4.0f);
    EXPECT_FALSE(p->HasKey("old"));
    // Opened while the frame is still running, this store sees the state before it: the new keys
    // are absent and the deleted "old" still holds 1.
    auto onDisk = Open();
    EXPECT_FALSE(onDisk->HasKey("k0"));
    EXPECT_FALSE(onDisk->HasKey("f"));
    EXPECT_EQ(onDisk->GetInt("old"), 1);
    // Guards against a tick that never runs the callback, which would skip every check inside it
    // without failing.
    checked = true;
  };
  world.Tick(0.016);
  ASSERT_TRUE(checked);
  world.Service<MidFrame>().onUpdate = nullptr;

  auto onDisk = Open();
  EXPECT_EQ(onDisk->GetInt("k0"), 0);
  EXPECT_EQ(onDisk->GetInt("k49"), 49);
  EXPECT_EQ(onDisk->GetFloat("f"), 4.0f);
  EXPECT_FALSE(onDisk->HasKey("old"));
}

TEST_F(PreferencesTest, AStoreClosedMidFrameCommitsItsWrites) {
  World world;
  world.Service<MidFrame>().onUpdate = [&] {
    // The store is destroyed when the callback returns, before the frame is over, so closing has
    // to commit the batch itself.
    auto p = Open();
    p->SetInt("closing", 9);
  };
  world.Tick(0.016);
  world.Service<MidFrame>().onUpdate = nullptr;
  EXPECT_EQ(Open()->GetInt("closing"), 9);
}

// A child process plays two frames and dies in the middle of the second, the way a
// crash or a killed app would. Everything up to the last finished frame must be there.
TEST_F(PreferencesTest, ACrashMidFrameLosesOnlyThatFrame) {
  const std::string file = path();
  // The fork comes before this test opens a store, because an SQLite connection must not be
  // carried into a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Preferences p(file);
    p.SetString("before frames", "yes");
    World world;
    int frame = 0;
    world.Service<MidFrame>().onUpdate = [&] {
      ++frame;
      if (frame == 1) {
        p.SetInt("level", 1);
        p.SetFloat("time", 1.0f);
      } else {
        p.SetInt("level", 2);
        p.SetString("unfinished", "frame");
        p.DeleteKey("time");
        // _exit runs no destructors, so the store gets no chance to commit on closing. Code 0
        // means the uncommitted level 2 was readable within the frame, and 3 that it was not.
        _exit(p.GetInt("level") == 2 ? 0 : 3);  // gone without committing
      }
    };
    for (int i = 0; i < 3; ++i) world.Tick(0.016);
    // Reached only if no second frame ran the callback; the separate code tells this apart from a
    // wrong value.
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  LogCapture log;
  auto p = Open();
  // What the dead process left behind is recovered silently and must not be reported as damage.
  EXPECT_TRUE(log.lines().empty()) << log.All();
  EXPECT_EQ(p->GetString("before frames"), "yes");
  EXPECT_EQ(p->GetInt("level"), 1);
  EXPECT_EQ(p->GetFloat("time"), 1.0f);
  EXPECT_FALSE(p->HasKey("unfinished"));
}

// Ways a preferences file can be found broken on start-up.
void WriteGarbage(const std::string& file) {
  ASSERT_TRUE(files::WriteAtomic(file, std::string(5000, '#') + "this is not a database"));
}
void SmashHeader(const std::string& file) {
  auto bytes = *files::ReadBytes(file);
  ASSERT_GT(bytes.size(), 100u);
  // The identifying text in the first 16 bytes stays intact, so the file still looks like SQLite
  // and fails only on the fields after it.
  for (int i = 16; i < 24; ++i) bytes[i] = 0xFF;  // page size, versions, reserved space
  ASSERT_TRUE(files::WriteAtomic(file, bytes.data(), bytes.size()));
}
void SmashTablePage(const std::string& file) {
  auto bytes = *files::ReadBytes(file);
  // SQLite stores the page size at offset 16 as two bytes, high byte first: 0x10 and 0x00 give
  // 4096.
  const std::size_t pageSize = (bytes[16] << 8) | bytes[17];
  ASSERT_GE(bytes.size(), 2 * pageSize);
  // Overwrites the second page and leaves the first, with header and schema, as it was. For
  // 4096-byte pages this covers bytes 4096 to 8191; the first becomes 0, as 4096 * 7 is a multiple
  // of 256, and 0 is no valid b-tree page type.
  for (std::size_t i = pageSize; i < 2 * pageSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(files::WriteAtomic(file, bytes.data(), bytes.size()));
}
// Another program's SQLite file that happens to use our table name.
void ForeignDatabase(const std::string& file) {
  // The old store has to go first, or sqlite3_open would open it and CREATE TABLE would fail on
  // the existing name.
  files::Remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The file is a sound database, but its table has other columns, so neither the header nor the
  // table name is enough to accept it.
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE preferences(a, b); INSERT INTO preferences VALUES (1, 2)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    void (*damage)(const std::string&);
  };
  for (const Case& c : std::vector<Case>{{"garbage", WriteGarbage},
                                         {"smashed header", SmashHeader},
                                         {"smashed table page", SmashTablePage},
                                         {"another program's database", ForeignDatabase}}) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty folder, so the search below can find only the file that this
    // case moved aside.
    std::filesystem::remove_all(scratch.path());
    std::filesystem::create_directories(scratch.path());
    {
      auto p = Open();
      for (int i = 0; i < 20; ++i) p->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    c.damage(path());
    // A failed ASSERT inside a damage function returns from that function only, so the test has to
    // stop itself here.
    if (::testing::Test::HasFatalFailure()) return;
    // Taken before the store opens the file, to show later that it was moved aside byte for byte.
    const auto damagedBytes = *files::ReadBytes(path());

    LogCapture log;
    auto p = Open();
    EXPECT_EQ(log.CountContaining("damaged"), 1);
    EXPECT_FALSE(p->HasKey("key0"));
    p->SetInt("fresh", 1);
    p.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
    EXPECT_EQ(log.CountContaining("damaged"), 1);  // the fresh store is sound

    std::vector<std::string> aside;
    // A write-ahead log may be set aside along with the database, so names containing "-wal" are
    // left out of the count.
    for (const auto& name : scratch.Names())
      if (name.rfind("preferences.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
        aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(files::ReadBytes(scratch / aside[0]), damagedBytes);
  }
}

TEST_F(PreferencesTest, AnUnusablePathStillServesTheSessionFromMemory) {
  ASSERT_TRUE(files::MakeDirs(path()));  // a folder where the file should be
  LogCapture log;
  auto p = Open();
  // The single line covers the failed opening; the session then works from memory.
  EXPECT_EQ(log.lines().size(), 1u);
  p->SetInt("a", 1);
  p->SetString("b", "x");
  EXPECT_EQ(p->GetInt("a"), 1);
  EXPECT_EQ(p->GetString("b"), "x");
  EXPECT_TRUE(std::filesystem::is_directory(path()));  // nothing moved aside
}

TEST_F(PreferencesTest, TheDefaultStoreLivesInTheDataFolder) {
  EXPECT_EQ(Preferences::Default().path(), files::DataPath("preferences.sqlite"));
  Preferences::Default().SetInt("launches", 3);
  // Closing makes the next Default call open the store again, so the 3 is read from the file and
  // not from the earlier object.
  Preferences::CloseDefault();
  EXPECT_EQ(Preferences::Default().GetInt("launches"), 3);
}

}  // namespace
}  // namespace engine
