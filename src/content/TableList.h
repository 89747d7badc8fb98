#pragma once
// The one list of the game's tables. The level-state files
// (indications/INDICATION_LEVELS_STATES_<STYLE>.json) hold 21 entries per style, levels
// "1" to "20" and "boss"; an entry stored as "close_dev1" is held back, every other one
// is a table that exists. The table tools, the picture tools and the tests that walk
// every table read this list rather than a list of their own.
#include <string>
#include <vector>

namespace table_list {

struct Table {
  std::string style;
  std::string level;
  bool operator==(const Table&) const = default;
};

// The styles in menu order.
const std::vector<std::string>& Styles();
// Every table the level states under assetsRoot offer, style by style in menu order.
// A missing or malformed state file puts one line naming it into *error (when given)
// and leaves that style's tables out.
std::vector<Table> Tables(const std::string& assetsRoot, std::string* error = nullptr);
// The tables of one style.
std::vector<Table> TablesOf(const std::string& assetsRoot, const std::string& style);

}  // namespace table_list
