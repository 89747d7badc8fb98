// Finding the assets folder: a named folder wins alone, an installed tree is found from
// the program's folder before the source tree, and a miss names every place looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/AssetsLocation.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds a scratch tree with an installed layout, a source layout and a folder that stays empty.
// No folder holds the marker until a test calls Mark, so each case decides which places count as
// assets.
class AssetsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree; the
    // removal below clears what an earlier run with the same id may have left.
    root = fs::temp_directory_path() / ("assets_location_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/blotball");
    fs::create_directories(root / "source/assets");
    fs::create_directories(root / "empty");
  }
  void TearDown() override { fs::remove_all(root); }
  void Mark(const fs::path& dir) { std::ofstream(dir / "marker.json") << "{}"; }
  // The installed path is relative to the program's folder: "prefix/bin/" with "../share/blotball"
  // gives "prefix/share/blotball". envDir is left empty, which means no folder was named.
  AssetsSearch Search() const {
    AssetsSearch s;
    s.programDir = (root / "prefix/bin/").string();
    s.installedRel = "../share/blotball";
    s.buildDir = (root / "source/assets").string();
    s.marker = "marker.json";
    return s;
  }
  fs::path root;
};

// Nothing is marked here, so candidates are listed without looking for the marker. The expected
// paths have no ".." and no trailing slash, although the inputs do.
TEST_F(AssetsLocationTest, CandidatesComeInOrderAndANamedFolderStandsAlone) {
  AssetsSearch s = Search();
  EXPECT_EQ(AssetsCandidates(s),
            (std::vector<std::string>{(root / "prefix/share/blotball").string(), (root / "source/assets").string()}));
  s.envDir = (root / "empty/").string();
  EXPECT_EQ(AssetsCandidates(s), std::vector<std::string>{(root / "empty").string()});
  s = Search();
  s.programDir.clear();  // the platform could not tell where the program is
  EXPECT_EQ(AssetsCandidates(s), std::vector<std::string>{(root / "source/assets").string()});
}

struct FindCase {
  const char* name;
  // When named is set, the search is pointed at the empty folder, which never gets the marker.
  bool markInstalled, markSource, named;
  const char* expected;  // relative to the scratch root; null: not found
};

class FindAssetsCases : public AssetsLocationTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindAssetsCases, TakesTheFirstFolderWithTheMarker) {
  const FindCase& c = GetParam();
  if (c.markInstalled) Mark(root / "prefix/share/blotball");
  if (c.markSource) Mark(root / "source/assets");
  AssetsSearch s = Search();
  if (c.named) s.envDir = (root / "empty").string();
  // Capturing starts before the search, since the log is part of the result: a hit is silent, a
  // miss writes exactly one error.
  test_support::LogCapture log;
  const auto found = FindAssets(s);
  if (c.expected) {
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (root / c.expected).string());
    EXPECT_EQ(log.size(), 0u);
  } else {
    EXPECT_FALSE(found);
    ASSERT_EQ(log.size(), 1u) << log.All();
    EXPECT_EQ(log.level(0), LogLevel::Error);
    // The places come from the same candidate list the search is expected to use, so with a named
    // folder the message has to contain only that one.
    for (const auto& place : AssetsCandidates(s)) EXPECT_NE(log.text(0).find(place), std::string::npos) << log.text(0);
    EXPECT_NE(log.text(0).find("marker.json"), std::string::npos);
  }
}

// In the last case both usual places hold the marker, yet the result is null: a wrong named folder
// is reported, not quietly replaced by "prefix/share/blotball".
INSTANTIATE_TEST_SUITE_P(
    Places, FindAssetsCases,
    ::testing::Values(FindCase{"InstalledBeforeSource", true, true, false, "prefix/share/blotball"},
                      FindCase{"SourceWhenNotInstalled", false, true, false, "source/assets"},
                      FindCase{"NowhereNamesEveryPlace", false, false, false, nullptr},
                      FindCase{"NamedFolderWithoutDataIsNotSwappedForAnother", true, true, true, nullptr}),
    test_support::ParamName());

}  // namespace
