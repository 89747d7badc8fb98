// Resources by path: texts, parsed JSON, typed loaders, folders and refused paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/io/FixtureAssets.h"
#include "support/LogCapture.h"

using namespace engine;
using test_support::LogCapture;
using testing_support::FixtureAssets;

namespace {

// Checks the shared Resources object against a small folder of fixture files: texts, parsed JSON,
// typed loaders, listings and refused paths. Tests ask for paths without a file extension, then
// look at both the returned value and the lines LogCapture caught, because the number and level of
// log lines are part of what is promised. The singleton outlives each test, so SetUp points it at
// the fixtures and TearDown returns it to the built-in folder. The last test does without this
// class and builds its own Resources objects to see where their root comes from.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { res.SetRoot(FixtureAssets()); }
  void TearDown() override { res.SetRoot(BLOTBALL_ASSETS_DIR); }
  Resources& res = Resources::Get();
  LogCapture log;
};

TEST_F(ResourcesTest, ReadsTextsOfEachKind) {
  EXPECT_EQ(res.LoadText("texts/hello").value_or("?"), "hello world\n");
  // The byte-order mark some editors write is not part of the text.
  EXPECT_EQ(res.LoadText("texts/table").value_or("?"), "name;value\nwood;1\n");
  // A JSON file can also be read as text; finding the quoted key shows that the raw content came
  // back.
  EXPECT_NE(res.LoadText("data/config").value_or("").find("\"lives\""), std::string::npos);
  EXPECT_EQ(log.size(), 0u) << log.All();
}

TEST_F(ResourcesTest, ParsesJsonOnceAndKeepsIt) {
  auto a = res.LoadJson("data/config");
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)["lives"], 3);  // comments in the file are allowed
  // Equal addresses prove that the second call handed out the kept object and not an equal copy.
  EXPECT_EQ(res.LoadJson("data/config").get(), a.get());
  res.ClearCache();
  auto b = res.LoadJson("data/config");
  ASSERT_TRUE(b);
  // `a` still holds the first object, so its address cannot be reused and a different pointer must
  // mean a fresh parse.
  EXPECT_NE(b.get(), a.get());
  EXPECT_EQ(log.size(), 0u) << log.All();
}

TEST_F(ResourcesTest, MissingResourceGivesNullAndOneWarning) {
  struct Case {
    const char* what;
    std::function<bool()> loadsNothing;
  };
  // Each callback returns true when nothing was loaded. The last path does exist, but as a text,
  // so asking for it as a template must give the same warning as a missing file.
  const Case cases[] = {
      {"text", [&] { return !res.LoadText("texts/none"); }},
      {"json", [&] { return !res.LoadJson("texts/none"); }},
      {"template", [&] { return !res.Load<Template>("texts/none"); }},
      {"template where only a text stands", [&] { return !res.Load<Template>("texts/hello"); }},
  };
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_TRUE(c.loadsNothing()) << c.what;
    // ASSERT stops the test here if the log is empty, before level(0) and text(0) index into it.
    ASSERT_EQ(log.size(), 1u) << c.what << "\n" << log.All();
    EXPECT_EQ(log.level(0), LogLevel::Warning) << c.what;
    EXPECT_NE(log.text(0).find("resource not found: texts/"), std::string::npos) << log.text(0);
  }
  log.Clear();
  EXPECT_FALSE(res.LoadOptional<Template>("texts/none"));
  EXPECT_EQ(log.size(), 0u) << "an optional resource may be absent quietly";
}

TEST_F(ResourcesTest, MalformedJsonGivesOneErrorNamingTheFile) {
  // Round 0 asks for JSON and round 1 for a template from the same file. The second request must
  // log its own single error although the file was already reported.
  for (int round = 0; round < 2; ++round) {  // also when asked for as a template
    log.Clear();
    if (round == 0) EXPECT_FALSE(res.LoadJson("data/broken"));
    else EXPECT_FALSE(res.Load<Template>("data/broken"));
    ASSERT_EQ(log.size(), 1u) << log.All();
    EXPECT_EQ(log.level(0), LogLevel::Error);
    EXPECT_NE(log.text(0).find("data/broken.json"), std::string::npos) << log.text(0);
    EXPECT_NE(log.text(0).find("malformed JSON"), std::string::npos) << log.text(0);
  }
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheAssetsFolder) {
  // ../outside.txt exists next to the fixture assets: none of these may reach it.
  const char* paths[] = {"../outside",
                         "texts/../../outside",
                         "/etc/passwd",
                         "texts\\hello",
                         "texts//hello",
                         "./texts/hello",
                         "texts/.",
                         "texts/",
                         "",
                         "C:/texts/hello"};
  for (const char* p : paths) {
    log.Clear();
    EXPECT_FALSE(Resources::IsValidPath(p)) << p;
    EXPECT_FALSE(res.LoadText(p)) << p;
    // One line for the pair of calls above: the refused load reports the path, and the check
    // before it adds nothing.
    ASSERT_EQ(log.size(), 1u) << p << "\n" << log.All();
    EXPECT_EQ(log.level(0), LogLevel::Error) << p;
    EXPECT_NE(log.text(0).find("refused"), std::string::npos) << log.text(0);
  }
  log.Clear();
  // These three calls answer a refused path with an empty or false result; their log lines are not
  // checked.
  EXPECT_TRUE(res.ListFolder("..").empty());
  EXPECT_FALSE(res.Exists("../outside"));
  EXPECT_FALSE(res.FindFile("../outside", {".txt"}));
  EXPECT_TRUE(Resources::IsValidPath("styles/wood/levels/LEVEL_boss"));
  // Dots inside a name are accepted. A path is not refused merely because it contains "..", as
  // "a..b" shows.
  EXPECT_TRUE(Resources::IsValidPath("a..b/c.d"));
}

TEST_F(ResourcesTest, ListsAFolderSortedWithoutHiddenFilesOrSubfolders) {
  // Entries are paths from the root without extension, so they can be passed straight to a load
  // call.
  EXPECT_EQ(res.ListFolder("folder"),
            (std::vector<std::string>{"folder/a_item", "folder/b_item", "folder/c_item", "folder/notes"}));
  EXPECT_TRUE(res.ListFolder("no_such_folder").empty());

  auto all = res.LoadAll<Template>("folder");
  ASSERT_EQ(all.size(), 3u) << "the text file is not a template and is left out";
  EXPECT_EQ(all[0]->name(), "a_item");
  EXPECT_EQ(all[1]->name(), "b_item");
  EXPECT_EQ(all[2]->name(), "c_item");
  EXPECT_EQ(log.size(), 0u) << log.All();

  // LoadAll warns about a missing folder, whereas ListFolder above returned an empty list without
  // a log line.
  EXPECT_TRUE(res.LoadAll<Template>("no_such_folder").empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log.text(0).find("resource not found: no_such_folder"), std::string::npos);
}

TEST_F(ResourcesTest, StoredValueReplacesTheFile) {
  // The value is stored under path and type together; LoadText finds it because it looks among the
  // std::string resources.
  res.Store<std::string>("texts/hello", std::make_shared<std::string>("replaced"));
  EXPECT_EQ(res.LoadText("texts/hello").value_or("?"), "replaced");
  res.Store<std::string>("texts/made_at_run_time", std::make_shared<std::string>("new"));
  EXPECT_EQ(res.LoadText("texts/made_at_run_time").value_or("?"), "new");
  // Clearing drops stored values as well as loaded ones, so the file's own text shows through
  // again.
  res.ClearCache();
  EXPECT_EQ(res.LoadText("texts/hello").value_or("?"), "hello world\n");
}

// A resource kind of a module of its own, loaded from .txt files; "bad" content is malformed.
struct Blob {
  std::string content;
};

TEST_F(ResourcesTest, TypedLoaderResultsAreCachedAndFailuresTold) {
  int calls = 0;
  // A loader has two ways to fail. Returning null without a log line means nothing of this kind is
  // there, and Load adds the "not found" warning; returning null after logging an error leaves
  // that error as the only line.
  res.RegisterLoader<Blob>([&calls](Resources& r, const std::string& path) -> std::shared_ptr<Blob> {
    ++calls;
    auto file = r.FindFile(path, {".txt"});
    if (!file) return nullptr;
    auto text = r.LoadText(path);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    if (!text || text->rfind("bad", 0) == 0) {
      LogError(*file + ": not a blob");
      return nullptr;
    }
    return std::make_shared<Blob>(Blob{*text});
  });
  auto a = res.Load<Blob>("texts/hello");
  ASSERT_TRUE(a);
  EXPECT_EQ(res.Load<Blob>("texts/hello").get(), a.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.size(), 0u) << log.All();

  EXPECT_FALSE(res.Load<Blob>("texts/bad_blob"));
  ASSERT_EQ(log.size(), 1u) << "the loader's own error and nothing else\n" << log.All();
  EXPECT_NE(log.text(0).find("bad_blob.txt: not a blob"), std::string::npos);
  // The count is taken after the first failure, so the loop shows that twelve more requests
  // neither run the loader nor log again.
  const int callsAfterFailure = calls;
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(res.Load<Blob>("texts/bad_blob"));
  EXPECT_EQ(log.size(), 1u) << "a broken file is told once per run\n" << log.All();
  EXPECT_EQ(calls, callsAfterFailure) << "and not read again";
  // A stored value takes the place of the remembered failure, without a cache clear.
  res.Store<Blob>("texts/bad_blob", std::make_shared<Blob>(Blob{"mended"}));
  ASSERT_TRUE(res.Load<Blob>("texts/bad_blob"));
  EXPECT_EQ(res.Load<Blob>("texts/bad_blob")->content, "mended");

  log.Clear();
  EXPECT_FALSE(res.Load<Blob>("data/config"));  // a JSON file is no blob: nothing of the kind there
  ASSERT_EQ(log.size(), 1u) << log.All();
  EXPECT_NE(log.text(0).find("resource not found: data/config"), std::string::npos);
}

TEST(ResourcesRoot, EnvironmentOverridesTheBuiltInFolder) {
  const char* saved = std::getenv("BLOTBALL_ASSETS_DIR");
  // The text is copied because changing the environment may invalidate the pointer from getenv.
  // Afterwards `saved` serves only to tell an unset variable from an empty one.
  std::string keep = saved ? saved : "";
  unsetenv("BLOTBALL_ASSETS_DIR");
  // Quoted, the name is the environment variable; unquoted, it is the folder built in at compile
  // time. A new object is made for each check so that the root is chosen afresh.
  EXPECT_EQ(Resources().root(), BLOTBALL_ASSETS_DIR);
  setenv("BLOTBALL_ASSETS_DIR", "/tmp/elsewhere", 1);
  EXPECT_EQ(Resources().root(), "/tmp/elsewhere");
  if (saved) setenv("BLOTBALL_ASSETS_DIR", keep.c_str(), 1);
  else unsetenv("BLOTBALL_ASSETS_DIR");
}

}  // namespace
