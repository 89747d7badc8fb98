// parsecells: makes the level cell templates from the cut picture pieces.
//   parsecells <assets-dir>                  every assets/pieces/<style>/level<N> folder
//   parsecells <assets-dir> <style> <level>  one level
// Exit code 0 when every level was written, 1 on any fault (one line naming it).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelCellAuthoring.h"
#include "engine/io/Resources.h"

namespace fs = std::filesystem;

// Both forms fill the same list of style and level pairs, which one loop then works through. A
// level named on the command line is taken as given, without looking for its folder first.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: parsecells <assets-dir> [<style> <level>]\n");
    return 2;
  }
  const std::string assets = argv[1];
  engine::Resources::Get().SetRoot(assets);

  std::vector<std::pair<std::string, std::string>> levels;
  if (argc == 4) {
    levels.emplace_back(argv[2], argv[3]);
  } else {
    std::error_code ec;
    for (const char* style : {"wood", "steam", "neon"}) {
      const fs::path dir = fs::path(assets) / "pieces" / style;
      // A style without a pieces folder is skipped; only finding no level in all three styles is a
      // fault.
      if (!fs::is_directory(dir, ec)) continue;
      std::vector<std::string> found;
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 tests for a prefix. The rest of the name is the level, so
        // "level12" gives "12". Folders without pieces.json are passed over.
        if (e.is_directory() && name.rfind("level", 0) == 0 && fs::exists(e.path() / "pieces.json"))
          found.push_back(name.substr(5));
      }
      // Sorted as text, so "10" comes before "2".
      std::sort(found.begin(), found.end());
      for (auto& l : found) levels.emplace_back(style, l);
    }
    if (levels.empty()) {
      std::fprintf(stderr, "parsecells: no pieces folders under %s/pieces\n", assets.c_str());
      return 1;
    }
  }

  int faults = 0;
  // A faulty level is counted and the loop goes on, so the remaining levels are still written.
  for (const auto& [style, level] : levels) {
    try {
      LevelCellsResult r = MakeLevelCells(assets, style, level);
      if (!WriteLevelCells(assets, r)) {
        ++faults;
        continue;
      }
      std::printf("%s: %d cells\n", r.outputFile.c_str(), r.cellCount);
    } catch (const LevelCellError& e) {
      std::fprintf(stderr, "parsecells: %s\n", e.what());
      ++faults;
    }
  }
  return faults ? 1 : 0;
}
