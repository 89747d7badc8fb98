/*
 * Derives the list of tables from one state file per style, where an entry's position gives the
 * level and its text says whether the table is held back. Tables and TablesOf both go through
 * Read, which checks the whole file before adding anything, so an unusable file adds no tables.
 */
#include "content/TableList.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ObjectLoader.h"

namespace table_list {

namespace {

constexpr int kEntries = 21;
constexpr const char* kHeldBack = "close_dev1";

// "wood" reads INDICATION_LEVELS_STATES_WOOD.json.
std::string StateFile(const std::string& assetsRoot, const std::string& style) {
  std::string upper = style;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return assetsRoot + "/indications/INDICATION_LEVELS_STATES_" + upper + ".json";
}

// The style's tables; false with a reason when its state file is unusable.
bool Read(const std::string& assetsRoot, const std::string& style, std::vector<Table>& out, std::string& why) {
  const std::string path = StateFile(assetsRoot, style);
  std::ifstream in(path);
  if (!in) return why = path + ": the level states cannot be read", false;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("listSrtring") || !doc["listSrtring"].is_array())
    return why = path + ": the level states are not a list", false;
  const nlohmann::json& states = doc["listSrtring"];
  // The count must be exact because position alone names the level: entry 0 is "1", entry 19 is
  // "20" and entry 20 is "boss".
  if (states.size() != kEntries) return why = path + ": the level states need 21 entries", false;
  for (int i = 0; i < kEntries; ++i)
    if (!states[i].is_string() || states[i].get<std::string>() != kHeldBack)
      out.push_back({style, ObjectLoader::LevelNameOfEntry(i)});
  return true;
}

}  // namespace

const std::vector<std::string>& Styles() {
  static const std::vector<std::string> styles = {"wood", "steam", "neon"};
  return styles;
}

std::vector<Table> Tables(const std::string& assetsRoot, std::string* error) {
  std::vector<Table> out;
  for (const std::string& style : Styles()) {
    std::string why;
    // Read comes first in the condition, so each style is read even after a failure. Only the
    // first reason is kept, and only if *error was empty at the call.
    if (!Read(assetsRoot, style, out, why) && error && error->empty()) *error = why;
  }
  return out;
}

std::vector<Table> TablesOf(const std::string& assetsRoot, const std::string& style) {
  std::vector<Table> out;
  std::string why;
  // The reason is dropped, so an unusable file looks the same as a style with every level held
  // back.
  Read(assetsRoot, style, out, why);
  return out;
}

}  // namespace table_list
