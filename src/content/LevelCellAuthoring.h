#pragma once
// Turns the cut pieces of one level's picture into that level's cell template. The
// pieces come from assets/pieces/<style>/level<N>/pieces.json (name, file, position and
// outline of every piece, in world units); each piece becomes a node with a sprite
// renderer under "group", each cell a detection node under "back" whose trigger collider
// follows the cell's outline. ParseLevelCells then runs Test and SetNodes, and the cells
// root is written to assets/styles/<style>/levels_cells/level<N>_cells.json.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AuthoringNode.h"
#include "content/LevelCellParser.h"

struct LevelPiece {
  std::string name;
  std::string file;
  engine::Vec2 position{0, 0};
  std::vector<engine::Vec2> outline;
};

struct LevelPieces {
  std::string style;
  std::string level;
  float ppu = 100;
  std::string folder;  // resource folder of the pictures ("pieces/wood/level1")
  std::vector<LevelPiece> pieces;
};

// Reads a pieces list; picturesDir (may be empty) is checked for every piece's file.
// Throws LevelCellError naming the file and the piece at fault.
LevelPieces ReadLevelPieces(const nlohmann::json& doc, const std::string& fileName, const std::string& picturesDir);

// The authoring object for a level: "group" with one node per piece and "back" with one
// detection node per cell, in the order the parse makes the cells.
std::unique_ptr<AuthoringNode> BuildAuthoringObject(const LevelPieces& pieces, const ParseLevelCells& parser);

// A parser set up for a style by name ("wood", "steam", "neon") with the game's style
// type assets; throws LevelCellError for any other name.
ParseLevelCells MakeParser(const std::string& style);

struct LevelCellsResult {
  nlohmann::ordered_json templateDoc;
  std::string outputFile;  // assets-relative: styles/<style>/levels_cells/level<N>_cells.json
  int cellCount = 0;
  // Sprite settings of the pictures' folder when they are not the defaults (pivot at the
  // centre, 100 pixels per unit); null otherwise.
  nlohmann::ordered_json spriteSettings;
  std::string spriteSettingsFile;  // assets-relative
};

// The whole run for one level under an assets folder; throws LevelCellError with a
// message naming the file, piece or node at fault. Writes nothing.
LevelCellsResult MakeLevelCells(const std::string& assetsDir, const std::string& style, const std::string& level);
// Writes a result under the assets folder (atomically); false with a log line on failure.
bool WriteLevelCells(const std::string& assetsDir, const LevelCellsResult& result);
