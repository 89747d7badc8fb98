/*
 * Exercises the file helpers on real folders: finding the data folder, joining paths, creating and
 * removing entries, replacing files whole, and sweeping leftover temporaries. Each test works in
 * its own ScratchFolder, and those that check messages install a LogCapture before the call that
 * should log. The data folder depends on environment variables and is cached for the process, so
 * ResetDataDir has to come between changing a variable and the DataDir call that should notice it.
 * Failures are provoked through the operating system, with permissions, a file size limit and a
 * child process that has already ended.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/ScratchFolder.h"
#include "support/LogCapture.h"

namespace engine::files {
namespace {

using engine::testing::ScratchFolder;
using test_support::LogCapture;
using Bytes = std::vector<std::uint8_t>;

bool IsDir(const std::string& p) { return std::filesystem::is_directory(p); }

TEST(DataDir, EnvironmentOverridesAndIsCreated) {
  ScratchFolder scratch;
  const std::string wanted = scratch / "nested/data";
  setenv("BLOTBALL_DATA_DIR", (wanted + "/").c_str(), 1);
  ResetDataDir();
  EXPECT_EQ(DataDir(), wanted);  // trailing slash dropped
  EXPECT_TRUE(IsDir(wanted));
  EXPECT_EQ(DataPath("wood_1_progress.png"), wanted + "/wood_1_progress.png");

  // The folder is cached until reset.
  setenv("BLOTBALL_DATA_DIR", (scratch / "other").c_str(), 1);
  EXPECT_EQ(DataDir(), wanted);
  ResetDataDir();
  EXPECT_EQ(DataDir(), scratch / "other");
}

TEST(DataDir, WithoutOverrideUsesThePerUserFolder) {
  ScratchFolder scratch;
  const char* oldXdg = getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may stop being valid once setenv changes the variable;
  // afterwards oldXdg is only tested for null.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  unsetenv("BLOTBALL_DATA_DIR");
  setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
  ResetDataDir();
  const std::string dir = DataDir();
  // Put back before the checks, so later tests in this process see the original value. A variable
  // that was not set is removed again, not left empty.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(dir, scratch / "blotball/blotball");
  EXPECT_TRUE(IsDir(dir));
}

TEST(Paths, JoinAndParent) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  // Slashes at the seam collapse to one, so "a//" and "/b" give "a/b". An empty side adds no
  // slash, and a lone "/" stays the root.
  for (const Case& c : std::vector<Case>{{"a", "b", "a/b"},
                                         {"a/", "b", "a/b"},
                                         {"a//", "/b", "a/b"},
                                         {"", "b", "b"},
                                         {"a", "", "a"},
                                         {"/", "b", "/b"}})
    EXPECT_EQ(Join(c.a, c.b), c.joined) << c.a << " + " << c.b;

  struct Parent {
    const char* path;
    const char* parent;
  };
  // A trailing slash does not count as a level: "/x/y/" gives "/x". A file directly under the root
  // keeps "/", while a bare name has an empty parent.
  for (const Parent& c :
       std::vector<Parent>{{"/x/y/z.txt", "/x/y"}, {"/x/y/", "/x"}, {"/z.txt", "/"}, {"z.txt", ""}, {"a/z.txt", "a"}})
    EXPECT_EQ(ParentDir(c.path), c.parent) << c.path;
}

TEST(MakeDirsAndRemove, CreateNestedAndReportWhatIsLeft) {
  ScratchFolder scratch;
  EXPECT_TRUE(MakeDirs(scratch / "a/b/c"));
  EXPECT_TRUE(MakeDirs(scratch / "a/b/c"));  // already there
  ASSERT_TRUE(WriteAtomic(scratch / "a/file", "x"));
  EXPECT_FALSE(MakeDirs(scratch / "a/file"));  // a file is in the way
  EXPECT_FALSE(MakeDirs(scratch / "a/file/sub"));

  // The result tells whether the path is gone afterwards, not whether this call deleted it: a
  // missing file counts as success, a folder with something inside does not.
  EXPECT_TRUE(Remove(scratch / "a/file"));
  EXPECT_FALSE(Exists(scratch / "a/file"));
  EXPECT_TRUE(Remove(scratch / "a/file"));  // already gone
  EXPECT_FALSE(Remove(scratch / "a/b"));    // not empty
  EXPECT_TRUE(Exists(scratch / "a/b/c"));
}

TEST(WriteAtomic, RoundTripsBinaryAndReplacesTheWholeFile) {
  ScratchFolder scratch;
  const std::string target = scratch / "save.bin";
  const Bytes big(100000, 0xAB);
  ASSERT_TRUE(WriteAtomic(target, big.data(), big.size()));
  EXPECT_EQ(ReadBytes(target), big);

  // Zero bytes, 255, line feed and carriage return would expose any handling of the data as a C
  // string or as translated text.
  const Bytes small = {0, 1, 0, 255, 10, 13};
  ASSERT_TRUE(WriteAtomic(target, small.data(), small.size()));
  EXPECT_EQ(ReadBytes(target), small);                               // nothing of the longer old content remains
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"save.bin"});  // no temporary left

  // A null pointer is accepted with length zero and leaves an existing, empty file, which
  // ReadBytes reports as an empty value and not as a missing one.
  ASSERT_TRUE(WriteAtomic(target, nullptr, 0));
  auto empty = ReadBytes(target);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  ASSERT_TRUE(WriteAtomic(scratch / "note.txt", std::string_view("line one\nline two")));
  EXPECT_EQ(ReadText(scratch / "note.txt"), "line one\nline two");
}

TEST(WriteAtomic, KeepsThePermissionsOfTheReplacedFile) {
  ScratchFolder scratch;
  const std::string target = scratch / "mode.txt";
  ASSERT_TRUE(WriteAtomic(target, "a"));
  // A mode set by hand, so that a replacement file created with default permissions would be
  // noticed.
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  ASSERT_TRUE(WriteAtomic(target, "b"));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteAtomic, IntoAMissingFolderFailsAndCreatesNothing) {
  ScratchFolder scratch;
  LogCapture log;
  const std::string target = scratch / "missing/file.txt";
  EXPECT_FALSE(WriteAtomic(target, "data"));
  EXPECT_FALSE(Exists(scratch / "missing"));
  // One failed write makes exactly one log line that names the target.
  EXPECT_EQ(log.CountContaining(target), 1);
}

TEST(WriteAtomic, OverAFolderFailsAndLeavesNoTemporary) {
  ScratchFolder scratch;
  LogCapture log;
  ASSERT_TRUE(MakeDirs(scratch / "taken"));
  EXPECT_FALSE(WriteAtomic(scratch / "taken", "data"));
  EXPECT_TRUE(IsDir(scratch / "taken"));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"taken"});
  EXPECT_EQ(log.CountContaining(scratch / "taken"), 1);
}

// The disk "fills up" halfway through the write: the old file must survive whole.
TEST(WriteAtomic, AFailedWriteLeavesTheOldFileWhole) {
  ScratchFolder scratch;
  const std::string target = scratch / "progress.png";
  const Bytes old(3000, 0x11);
  ASSERT_TRUE(WriteAtomic(target, old.data(), old.size()));

  LogCapture log;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the size limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write call returns an error instead.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The 3000 old
  // bytes fit below 4096, whereas the 20000 new ones run into the limit partway.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Bytes fresh(20000, 0x22);
  const bool ok = WriteAtomic(target, fresh.data(), fresh.size());
  // The limit binds the whole process, including test output sent to a file, so it is lifted
  // before anything is checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"progress.png"});
  EXPECT_EQ(log.CountContaining(target), 1);
}

TEST(WriteAtomic, IntoAReadOnlyFolderFailsAndLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchFolder scratch;
  const std::string target = scratch / "locked/save.txt";
  ASSERT_TRUE(MakeDirs(scratch / "locked"));
  ASSERT_TRUE(WriteAtomic(target, "old"));
  // Without write permission on the folder no entry can be created or renamed in it, even though
  // the file itself is still writable.
  ASSERT_EQ(chmod((scratch / "locked").c_str(), 0555), 0);
  EXPECT_FALSE(WriteAtomic(target, "new"));
  chmod((scratch / "locked").c_str(), 0755);
  EXPECT_EQ(ReadText(target), "old");
}

TEST(ReadBytes, MissingIsQuietOtherFailuresAreLogged) {
  ScratchFolder scratch;
  LogCapture log;
  // A missing file is an ordinary answer, so it gives no value and no log line. A path that exists
  // but cannot be read as a file gives no value and one line.
  EXPECT_FALSE(ReadBytes(scratch / "absent").has_value());
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_FALSE(ReadText(scratch.path()).has_value());  // a folder
  EXPECT_EQ(log.CountContaining(scratch.path()), 1);
}

}  // namespace
}  // namespace engine::files

namespace {

// The id of a process that has ended.
long DeadPid() {
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // process.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child remains as a zombie and its id still counts as
  // existing.
  waitpid(child, &status, 0);
  return child;
}

}  // namespace

// A crash in the middle of a write leaves its temporary file; the next start removes
// those of ended processes and nothing else.
TEST(StaleTemporaries, ThoseOfEndedWritersGoAtStartOthersStay) {
  engine::testing::ScratchFolder scratch;
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  // A removable name has something before ".tmp-", then the id of an ended process, a dash and a
  // number. The last rows each break one part: "12a" is no id, one lacks the final number, and one
  // has nothing in front.
  const std::vector<Case> cases{
      {"preferences.sqlite.tmp-" + dead + "-0", true},
      {"wood_1_progress.png.tmp-" + dead + "-17", true},
      {"analytics.jsonl.tmp-" + self + "-2", false},  // this run's own write
      {"wood_2_progress.png", false},
      {"notes.tmp", false},
      {"x.tmp-12a-3", false},
      {"x.tmp-" + dead + "-", false},
      {".tmp-" + dead + "-1", false},
  };
  for (const Case& c : cases) ASSERT_TRUE(engine::files::WriteAtomic(scratch / c.name, "data")) << c.name;
  // Its name fits the pattern, but it is a folder, so it must stay and not be counted.
  std::filesystem::create_directory(scratch / ("folder.tmp-" + dead + "-1"));

  test_support::LogCapture log;
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(scratch.path()), 2);
  for (const Case& c : cases) EXPECT_EQ(!engine::files::Exists(scratch / c.name), c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(scratch / ("folder.tmp-" + dead + "-1")));
  EXPECT_EQ(log.CountContaining("removed 2 temporary files"), 1);
  // The result counts the removals of this call alone, so a second sweep gives 0.
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(scratch.path()), 0);
}

TEST(StaleTemporaries, TheDataFolderIsSweptWhenFirstUsed) {
  engine::testing::ScratchFolder scratch;
  const std::string left = scratch / ("preferences.sqlite.tmp-" + std::to_string(DeadPid()) + "-4");
  ASSERT_TRUE(engine::files::WriteAtomic(left, "half a file"));
  // Dropping the cached folder makes the next DataDir call look it up afresh, and the sweep
  // happens as part of that.
  engine::files::ResetDataDir();
  EXPECT_EQ(engine::files::DataDir(), scratch.path());
  EXPECT_FALSE(engine::files::Exists(left));
}
