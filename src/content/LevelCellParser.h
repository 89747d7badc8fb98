#pragma once
// The level author's cell maker. A level's picture is cut into pieces, each a node with a
// sprite renderer whose name encodes the piece; Test pairs every normal piece with its
// painted piece into one cell object under a new cells root, and SetNodes gives every
// cell its detection node and completes the root into the level's cell template.
//
// Piece names:
//   wood:        first_colour_state_number, e.g. L7_3_2_12 (target level 7, colour 3,
//                painted view, cell 11 of that colour);
//   steam, neon: ColourN for the normal view and ColourN_anything for the painted one,
//                e.g. Red3 and Red3_on (only the first digit counts: 1 to 9 cells).
// Colours 2, 3, 4 are green, yellow and red; pieces of any other colour make no cell.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/AuthoringNode.h"
#include "core/TypeAssets.h"
#include "engine/core/Math.h"

// An authoring input that cannot be made into cells; the text names the piece or node.
class LevelCellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One parsed picture piece.
struct SpriteColor {
  int numberTargetLevel = 0;
  int color = 0;
  int typeState = 0;   // 1 normal view, 2 painted view
  int number = 0;      // 0-based index within its colour
  std::string sprite;  // the piece's sprite resource path
  engine::Vec3 position{0, 0, 0};
  std::string name;  // the piece's node name

  std::string ToString() const;
};

// A normal piece and its painted piece.
struct SpriteColorCell {
  SpriteColorCell(const SpriteColor& normal, const SpriteColor* action);
  SpriteColor normal;
  SpriteColor action;
  bool hasAction = false;
  engine::Vec3 avaragePosition{0, 0, 0};
  int color = 0;
  int number = 0;
  int numberTargetLevel = 0;
};

class ParseLevelCells {
 public:
  enum class Naming { None, Wood, SteamNeon };

  TypeStyle* typeStyle = nullptr;
  TypeStyle* typeStyleWood = nullptr;
  TypeStyle* typeStyleSteam = nullptr;
  TypeStyle* typeStyleNeon = nullptr;
  std::string color2 = "#A50304FF";
  std::string color3 = "#FF9400FF";
  std::string color4 = "#91AC07FF";
  std::string color2_steam = "#616915FF";
  std::string color3_steam = "#a4720fFF";
  std::string color4_steam = "#c84d00FF";
  std::string color2_neon = "#00ff00FF";
  std::string color3_neon = "#ffff00FF";
  std::string color4_neon = "#ff00ffFF";
  AuthoringNode* transformTest = nullptr;
  AuthoringNode* transformGroup = nullptr;
  AuthoringNode* transformNodes = nullptr;
  std::vector<AuthoringNode*> listNodes;
  AuthoringNode* transCells = nullptr;
  std::string NAME_NODE_CELLS;

  // The reason the last Test or SetNodes stopped (empty after a success).
  std::string lastError;

  // Parses "group" and "back" of transformTest into a new cells root; false (lastError
  // set) on bad input, leaving what was made so far.
  bool Test();
  // Completes the cells root: a detection node per cell from "back", and the group list.
  bool SetNodes();

  void ParseNodes(AuthoringNode* trans);
  // colorCells is not used by the parse (kept for the authoring call's shape).
  void ParseGroup(AuthoringNode* trans, std::vector<AuthoringNode*>& colorCells);
  void CreateItemPalette(const SpriteColorCell& spriteColorCell, AuthoringNode* trans);

  static int GetColorParseString(std::string_view str);
  static std::string GetColorSpriteCell(int value);
  engine::Color ParseColor(int value) const;
  // The palette text behind ParseColor ("" when the colour has none).
  std::string PaletteText(int value) const;

  Naming NamingScheme() const;
  // One piece name; throws LevelCellError naming the piece when it breaks the scheme.
  static SpriteColor ParsePieceName(Naming naming, const std::string& name);
  // The cells root name for the first piece's name.
  static std::string CellsRootName(Naming naming, const std::string& firstPieceName);
  // The cells the pieces make, colour by colour (2, 3, 4), each colour in number order.
  static std::vector<SpriteColorCell> PairCells(const std::vector<SpriteColor>& pieces);
  // Every child of group parsed as a piece, in child order.
  std::vector<SpriteColor> ParsePieces(const AuthoringNode& group) const;
};
