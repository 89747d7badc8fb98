#pragma once
// Where the game's assets folder is: the BLOTBALL_ASSETS_DIR variable when set, else the
// installed folder found from the program's own location (so a moved install still
// finds its data), else the source folder the program was built from. A folder counts
// when it holds the marker file. When none does, one error line names every place
// looked at.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AssetsSearch {
  std::string envDir;        // BLOTBALL_ASSETS_DIR, empty when unset
  std::string programDir;    // folder of the running program, empty when unknown
  std::string installedRel;  // assets folder relative to the program's folder
  std::string buildDir;      // the source tree's assets folder
  std::string marker;        // a file every assets folder holds
};

// The places to look, in order (an empty part gives no place).
std::vector<std::string> AssetsCandidates(const AssetsSearch& search);
// The first candidate holding the marker; nothing (and one error line) when none does.
std::optional<std::string> FindAssets(const AssetsSearch& search);
// FindAssets for the running program, and points the resource store at the result.
bool LocateAssets(const std::string& marker);

}  // namespace engine
