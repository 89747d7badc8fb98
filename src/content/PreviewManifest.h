#pragma once
// The record kept next to the shipped base pictures: for every picture, a hash of each
// content file its table is built from (the level's table and its cells). A table edited
// after its picture was made no longer matches, which the content tests report.
//
//   {"hash": "fnv1a64", "pictures": {"wood_1": {"picture": "wood_1_base.png",
//     "files": {"styles/wood/levels/LEVEL_1.json": "<16 hex digits>", ...}}}}
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace preview_manifest {

constexpr const char* kFileName = "manifest.json";

// 64-bit FNV-1a of a file's bytes as 16 lower-case hex digits; empty when unreadable.
std::string HashFile(const std::string& path);
// The content files (resource-relative paths) a level's table is built from, with their
// hashes; only files that exist under assetsRoot are listed.
std::map<std::string, std::string> SourceHashes(const std::string& assetsRoot, const std::string& style,
                                                const std::string& level);
// Every (style, level) whose table exists under assetsRoot, in the picture tool's order.
std::vector<std::pair<std::string, std::string>> AuthoredLevels(const std::string& assetsRoot);
// The manifest for the authored levels whose picture exists in folder.
nlohmann::json Build(const std::string& assetsRoot, const std::string& folder);
// Writes Build(...) to folder/manifest.json; false (one error line) when it cannot.
bool Write(const std::string& assetsRoot, const std::string& folder);
// What is out of date in folder: one line per authored level whose picture or record is
// missing or whose table files changed since, per record of a level without a table,
// or one line for a missing or malformed manifest. Empty when all is current.
std::vector<std::string> Check(const std::string& assetsRoot, const std::string& folder);

}  // namespace preview_manifest
