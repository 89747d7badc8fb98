// Piece names of the level author's cut pictures: what each scheme reads from a name,
// and the names that must stop the parse with a message naming the piece.
#include <ostream>
#include <gtest/gtest.h>

#include "content/LevelCellParser.h"

namespace {

using Naming = ParseLevelCells::Naming;

// Pins down what ParseLevelCells reads from a single piece name, without a world or any files. One
// table of names is run against the four numbers each must give, and a second against the
// LevelCellError each must raise. The plain tests after them fix the colour words, the name of the
// cells root and the colour each style gives a cell. Wood names are read field by field, while
// steam and neon names are a colour word around a digit.
struct GoodName {
  Naming naming;
  const char* name;
  // Rows are filled by position, so this order must match the tables. For wood it follows the
  // name's four fields, with the last one lowered by one: L7_3_2_12 gives 7, 3, 2 and 11.
  int numberTargetLevel, color, typeState, number;
};
// GoogleTest finds this by argument-dependent lookup and shows the row by its name instead of as
// raw bytes.
void PrintTo(const GoodName& c, std::ostream* os) {
  *os << (c.naming == Naming::Wood ? "wood " : "steam/neon ") << c.name;
}

class GoodPieceNames : public ::testing::TestWithParam<GoodName> {};

TEST_P(GoodPieceNames, ReadAsTheSchemeSays) {
  const GoodName& g = GetParam();
  SpriteColor s = ParseLevelCells::ParsePieceName(g.naming, g.name);
  EXPECT_EQ(s.numberTargetLevel, g.numberTargetLevel);
  EXPECT_EQ(s.color, g.color);
  EXPECT_EQ(s.typeState, g.typeState);
  EXPECT_EQ(s.number, g.number);
}

// Steam and neon names carry no target level, so it stays 0. An underscore suffix of whatever text
// makes typeState 2 and its absence 1, and the digit is lowered by one: Red3_on gives 4, 2, 2. In
// wood names the digits of the first field are joined, so x1y2 reads as 12, and a fifth field is
// ignored.
INSTANTIATE_TEST_SUITE_P(Table, GoodPieceNames,
                         ::testing::Values(GoodName{Naming::SteamNeon, "Yellow2", 0, 3, 1, 1},
                                           GoodName{Naming::SteamNeon, "Yellow2_x", 0, 3, 2, 1},
                                           GoodName{Naming::SteamNeon, "Red3_on", 0, 4, 2, 2},
                                           GoodName{Naming::SteamNeon, "green1", 0, 2, 1, 0},
                                           // Only the first digit counts.
                                           GoodName{Naming::SteamNeon, "Green12", 0, 2, 1, 0},
                                           // Letters around the digit are joined into the colour word.
                                           GoodName{Naming::SteamNeon, "Re4d", 0, 4, 1, 3},
                                           GoodName{Naming::SteamNeon, "Blue1", 0, 0, 1, 0},
                                           GoodName{Naming::Wood, "a12_4_1_3", 12, 4, 1, 2},
                                           GoodName{Naming::Wood, "L7_3_2_12", 7, 3, 2, 11},
                                           GoodName{Naming::Wood, "x1y2_2_1_1", 12, 2, 1, 0},
                                           GoodName{Naming::Wood, "L1_5_1_1", 1, 5, 1, 0},
                                           GoodName{Naming::Wood, "L1_2_1_1_extra", 1, 2, 1, 0}));

struct BadName {
  Naming naming;
  const char* name;
  // Part of the message that tells the fault's kind, searched for separately from the piece name.
  const char* says;
};
void PrintTo(const BadName& c, std::ostream* os) {
  *os << (c.naming == Naming::Wood ? "wood " : "steam/neon ") << c.name;
}

class BadPieceNames : public ::testing::TestWithParam<BadName> {};

TEST_P(BadPieceNames, StopWithAMessageNamingThePiece) {
  const BadName& b = GetParam();
  try {
    ParseLevelCells::ParsePieceName(b.naming, b.name);
    // Reached only when the parse returned normally. An exception of another type is not caught
    // below and fails the test through GoogleTest.
    FAIL() << b.name << " was accepted";
  } catch (const LevelCellError& e) {
    const std::string what = e.what();
    // The quotes belong to the search, so the name L1 is not satisfied by a message that quotes a
    // longer name such as L1_2_1.
    EXPECT_NE(what.find(std::string("\"") + b.name + "\""), std::string::npos) << what;
    EXPECT_NE(what.find(b.says), std::string::npos) << what;
  }
}

// L1_2_1_ has its four fields, the last one empty, so it must fail as a number and not as a field
// count.
INSTANTIATE_TEST_SUITE_P(Table, BadPieceNames,
                         ::testing::Values(BadName{Naming::Wood, "L1_2_1", "four fields"},
                                           BadName{Naming::Wood, "L1", "four fields"},
                                           BadName{Naming::Wood, "L1_x_1_1", "not an integer"},
                                           BadName{Naming::Wood, "L1_2_1_", "not an integer"},
                                           BadName{Naming::Wood, "L1_2_1.5_1", "not an integer"},
                                           BadName{Naming::Wood, "Lx_2_1_1", "no digit"},
                                           BadName{Naming::SteamNeon, "Red", "no cell number"},
                                           BadName{Naming::SteamNeon, "Red_on", "no cell number"},
                                           BadName{Naming::None, "Red1", "none of wood"}));

TEST(CellWords, ColourWordsAndCellWordsMatch) {
  EXPECT_EQ(ParseLevelCells::GetColorParseString("Green"), 2);
  EXPECT_EQ(ParseLevelCells::GetColorParseString("yellow"), 3);
  EXPECT_EQ(ParseLevelCells::GetColorParseString("Red"), 4);
  // Only some spellings match. An unmatched word gives 0, the same number that Blue1 gets in the
  // table above.
  EXPECT_EQ(ParseLevelCells::GetColorParseString("RED"), 0);
  EXPECT_EQ(ParseLevelCells::GetColorSpriteCell(2), "green");
  EXPECT_EQ(ParseLevelCells::GetColorSpriteCell(3), "yellow");
  EXPECT_EQ(ParseLevelCells::GetColorSpriteCell(4), "red");
  EXPECT_EQ(ParseLevelCells::GetColorSpriteCell(5), "");
}

TEST(CellsRoot, NamedAfterTheStyleAndTheFirstPiece) {
  EXPECT_EQ(ParseLevelCells::CellsRootName(Naming::Wood, "L3_2_1_1"), "level_cells");
  EXPECT_EQ(ParseLevelCells::CellsRootName(Naming::SteamNeon, "Green1"), "level1_cells");
  // All digits count here, while ParsePieceName takes only the first one as the cell number. Wood
  // roots carry no number.
  EXPECT_EQ(ParseLevelCells::CellsRootName(Naming::SteamNeon, "Red12_on"), "level12_cells");
}

TEST(Palette, EachStyleUsesItsOwnColoursAndOthersAreWhite) {
  TypeStyle wood, steam, neon, other;
  ParseLevelCells p;
  p.typeStyleWood = &wood;
  p.typeStyleSteam = &steam;
  p.typeStyleNeon = &neon;
  // The style is chosen by pointing typeStyle at one of the objects registered above. The last
  // case points at one that was not registered, and so gets white.
  p.typeStyle = &wood;
  EXPECT_EQ(p.ParseColor(2), engine::Color::FromBytes(0xA5, 0x03, 0x04, 0xFF));
  EXPECT_EQ(p.ParseColor(5), engine::Color::White());
  p.typeStyle = &steam;
  EXPECT_EQ(p.ParseColor(3), engine::Color::FromBytes(0xA4, 0x72, 0x0F, 0xFF));  // lower-case digits
  p.typeStyle = &neon;
  EXPECT_EQ(p.ParseColor(4), engine::Color::FromBytes(0xFF, 0x00, 0xFF, 0xFF));
  p.color4_neon = "#FF00FF";  // not the #RRGGBBAA form
  EXPECT_EQ(p.ParseColor(4), engine::Color::White());
  p.typeStyle = &other;
  EXPECT_EQ(p.ParseColor(2), engine::Color::White());
}

}  // namespace
