// The shipped base pictures against the tables they show: every authored table has its
// picture and a record of the table files it was made from, and a table edited since
// (or a picture or record missing) is reported.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "content/PreviewManifest.h"

namespace fs = std::filesystem;

namespace {

// Checks the manifest that ties each base picture to the table files it was made from. One test
// runs Check over the shipped assets; the fixture tests build a small tree in the temporary
// folder, write its manifest, change something and expect Check to return a single line naming it.
// The last test fixes the result of HashFile for known bytes.
const std::string kAssets = BLOTBALL_ASSETS_DIR;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(PreviewManifest, ShippedPicturesMatchTheirTables) {
  const std::vector<std::string> problems = preview_manifest::Check(kAssets, kAssets + "/preview");
  EXPECT_TRUE(problems.empty()) << "base pictures are out of date; remake them with "
                                   "`blotball --headless --make-previews`:\n"
                                << Joined(problems);
  // Without this, a folder in which no table is found could pass the check above with nothing to
  // compare.
  EXPECT_FALSE(preview_manifest::AuthoredLevels(kAssets).empty());
}

// A small content tree of its own: one table with cells, its picture and manifest.
class ManifestFixture : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("blotball-manifest-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "styles/wood/levels");
    fs::create_directories(root_ / "styles/wood/levels_cells");
    fs::create_directories(root_ / "preview");
    Put("styles/wood/levels/LEVEL_3.json", R"({"template": {"name": "LEVEL_3"}})");
    Put("styles/wood/levels_cells/level3_cells.json", R"({"template": {"name": "cells"}})");
    Put("preview/wood_3_base.png", "png");
    // Written last, so that the manifest records the table, the cells and the picture as they now
    // stand.
    ASSERT_TRUE(preview_manifest::Write(Root(), Folder()));
  }
  void TearDown() override { fs::remove_all(root_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next step reads it. Binary mode keeps the bytes as given on every platform.
  void Put(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel, std::ios::binary) << text; }
  std::string Root() const { return root_.string(); }
  std::string Folder() const { return (root_ / "preview").string(); }
  std::vector<std::string> Problems() const { return preview_manifest::Check(Root(), Folder()); }

  // Public, because the lambdas below reach it through a ManifestFixture reference, which
  // protected access from the derived test class would not allow.
  fs::path root_;
};

TEST_F(ManifestFixture, FreshManifestIsCurrent) { EXPECT_TRUE(Problems().empty()) << Joined(Problems()); }

TEST_F(ManifestFixture, EachKindOfStalenessIsReported) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get the fixture as their
    // argument.
    void (*change)(ManifestFixture&);
    const char* expected;  // part of the one problem line
  };
  const Case cases[] = {
      {"table edited", [](ManifestFixture& f) { f.Put("styles/wood/levels/LEVEL_3.json", R"({"template": {}})"); },
       "wood_3: styles/wood/levels/LEVEL_3.json changed"},
      {"cells edited",
       [](ManifestFixture& f) { f.Put("styles/wood/levels_cells/level3_cells.json", R"({"template": {"x": 1}})"); },
       "level3_cells.json changed"},
      {"cells removed", [](ManifestFixture& f) { fs::remove(f.root_ / "styles/wood/levels_cells/level3_cells.json"); },
       "level3_cells.json is gone"},
      {"new table", [](ManifestFixture& f) { f.Put("styles/wood/levels/LEVEL_4.json", "{}"); },
       "wood_4: no base picture"},
      {"new table with a picture",
       [](ManifestFixture& f) {
         // Table and picture are both added, which leaves the missing record as the only problem.
         f.Put("styles/wood/levels/LEVEL_boss.json", "{}");
         f.Put("preview/wood_boss_base.png", "png");
       },
       "wood_boss: not recorded"},
      {"table removed", [](ManifestFixture& f) { fs::remove(f.root_ / "styles/wood/levels/LEVEL_3.json"); },
       "wood_3: recorded but has no table"},
      {"picture removed", [](ManifestFixture& f) { fs::remove(f.root_ / "preview/wood_3_base.png"); },
       "wood_3: no base picture"},
      {"manifest removed", [](ManifestFixture& f) { fs::remove(f.root_ / "preview/manifest.json"); }, "missing"},
      {"manifest malformed", [](ManifestFixture& f) { f.Put("preview/manifest.json", "{\"pictures\": [1,"); },
       "not a manifest"},
  };
  for (const Case& c : cases) {
    // Rebuilds the tree by hand for each case so that changes do not pile up. The framework's own
    // SetUp and TearDown still run around the whole test.
    TearDown();
    SetUp();
    c.change(*this);
    const std::vector<std::string> p = Problems();
    // One change must give one line, with no follow-on complaints. The check also guards the p[0]
    // below.
    ASSERT_EQ(p.size(), 1u) << c.name << ":\n" << Joined(p);
    EXPECT_NE(p[0].find(c.expected), std::string::npos) << c.name << ": " << p[0];
  }
}

TEST(PreviewManifestHash, SameBytesSameHashAndUnreadableIsEmpty) {
  const fs::path a = fs::temp_directory_path() / ("blotball-hash-a-" + std::to_string(::getpid()));
  std::ofstream(a, std::ios::binary) << "abc";
  EXPECT_EQ(preview_manifest::HashFile(a.string()), "e71fa2190541574b");  // FNV-1a 64 of "abc"
  // With the file gone the same path becomes unreadable, and HashFile must answer with an empty
  // string instead of throwing.
  fs::remove(a);
  EXPECT_EQ(preview_manifest::HashFile(a.string()), "");
}

}  // namespace
