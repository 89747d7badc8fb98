// Piece names of a level picture: each naming scheme parses them or refuses them with
// its own error, and the pieces that parse pair into cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "content/LevelCellParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Names are separated by newlines, as the pieces of one picture.
  const std::string all(reinterpret_cast<const char*>(data), size);
  for (auto naming : {ParseLevelCells::Naming::Wood, ParseLevelCells::Naming::SteamNeon}) {
    std::vector<SpriteColor> pieces;
    std::size_t start = 0;
    while (start <= all.size()) {
      std::size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      const std::string name = all.substr(start, end - start);
      try {
        pieces.push_back(ParseLevelCells::ParsePieceName(naming, name));
        (void)ParseLevelCells::CellsRootName(naming, name);
      } catch (const LevelCellError&) {}
      start = end + 1;
    }
    try {
      (void)ParseLevelCells::PairCells(pieces);
    } catch (const LevelCellError&) {}
    (void)ParseLevelCells::GetColorParseString(all);
  }
  return 0;
}
