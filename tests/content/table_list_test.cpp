// The one table list read from the level states: it matches the tables on disk (a table
// that exists but is not offered, or is offered but missing, is named), held-back entries
// are left out, and a damaged state file is named instead of read.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "content/ObjectLoader.h"
#include "content/PreviewManifest.h"
#include "content/TableList.h"

namespace fs = std::filesystem;

namespace {

// Only the first test reads the shipped assets through this path; the StateFiles tests write their
// own state files under a temporary root, so their results don't depend on which tables ship.
const std::string kAssets = BLOTBALL_ASSETS_DIR;

TEST(TableList, OfferedTablesAreExactlyTheTablesOnDisk) {
  std::string error;
  const std::vector<table_list::Table> listed = table_list::Tables(kAssets, &error);
  EXPECT_EQ(error, "");
  ASSERT_FALSE(listed.empty());
  for (const table_list::Table& t : listed) {
    // An offered table needs both its level file and its colour cell group file, so each is looked
    // for on its own.
    for (const std::string& rel :
         {ObjectLoader::PathLevel(t.style, t.level), ObjectLoader::PathColorCellGroup(t.style, t.level)})
      EXPECT_TRUE(fs::exists(kAssets + "/" + rel + ".json"))
          << t.style << " " << t.level << " is offered by the level states but " << rel << ".json is missing";
  }
  // The opposite direction: starting from the authored levels catches a table that the loop above
  // can't see, because the list leaves it out.
  for (const auto& [style, level] : preview_manifest::AuthoredLevels(kAssets))
    EXPECT_NE(std::find(listed.begin(), listed.end(), table_list::Table{style, level}), listed.end())
        << ObjectLoader::PathLevel(style, level) << ".json exists but the level states hold " << style << " " << level
        << " back";
}

class StateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("blotball-tablelist-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left after ending before TearDown.
    fs::remove_all(root_);
    fs::create_directories(root_ / "indications");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const std::string& style, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // test reads it; an existing file is replaced.
    std::ofstream(root_ / ("indications/INDICATION_LEVELS_STATES_" + style + ".json")) << text;
  }
  // Builds 21 entries, holding back those from heldBackFrom up to index 19. Index 20, the boss, is
  // never held back: States(2) gives "open", "close", eighteen "close_dev1" and a final "close".
  static std::string States(int heldBackFrom) {
    std::string s = "{\"listSrtring\": [";
    for (int i = 0; i < 21; ++i)
      s += std::string(i ? "," : "") + (i >= heldBackFrom && i < 20 ? "\"close_dev1\"" : i ? "\"close\"" : "\"open\"");
    return s + "]}";
  }
  fs::path root_;
};

TEST_F(StateFiles, HeldBackEntriesAreLeftOutInMenuOrder) {
  Put("WOOD", States(2));
  Put("STEAM", States(20));
  // Holds back indices 0 to 19, so only the boss remains.
  Put("NEON", States(0));
  const auto tables = table_list::Tables(root_.string());
  std::vector<table_list::Table> want = {{"wood", "1"}, {"wood", "2"}, {"wood", "boss"}};
  for (int i = 1; i <= 20; ++i) want.push_back({"steam", std::to_string(i)});
  want.push_back({"steam", "boss"});
  want.push_back({"neon", "boss"});
  EXPECT_EQ(tables, want);
  EXPECT_EQ(table_list::TablesOf(root_.string(), "wood").size(), 3u);
}

TEST_F(StateFiles, DamagedStateFileIsNamedAndItsStyleLeftOut) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"not JSON", "{\"listSrtring\": ["},
               {"too short", "{\"listSrtring\": [\"open\"]}"},
               {"no list", "{\"list\": []}"},
               {"missing", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("WOOD", States(20));
    Put("NEON", States(20));
    // Removes the previous case's file, so that the "missing" case, which writes none, really runs
    // without one.
    fs::remove(root_ / "indications/INDICATION_LEVELS_STATES_STEAM.json");
    if (c.text) Put("STEAM", c.text);
    std::string error;
    const auto tables = table_list::Tables(root_.string(), &error);
    EXPECT_NE(error.find("INDICATION_LEVELS_STATES_STEAM.json"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Wood and neon still give 21 tables each, so one damaged file doesn't cost the other styles
    // theirs.
    EXPECT_EQ(tables.size(), 42u);
    for (const auto& t : tables) EXPECT_NE(t.style, "steam");
  }
}

}  // namespace
