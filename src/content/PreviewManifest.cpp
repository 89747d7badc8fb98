/*
 * Records which content files each base picture was made from and later finds the pictures that no
 * longer match. Write saves the result of Build, which hashes the table files of each authored
 * level that has a picture. Check reads that record back, hashes the files again and lists the
 * differences as text lines. Both sides go through AuthoredLevels and SourceHashes, so a change to
 * either function affects what is written and what is compared.
 */
#include "content/PreviewManifest.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "content/ObjectLoader.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace preview_manifest {

namespace {

const char* const kStyles[] = {"wood", "steam", "neon"};
// Entries 0 to 19 are the levels "1" to "20" and entry 20 is "boss".
constexpr int kLevelEntries = 21;

std::string Hex(std::uint64_t v) {
  // Sixteen hex digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::string HashFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a file that cannot be opened gives an empty string. An empty file skips the loop and
  // gives the hash's start value, cbf29ce484222325.
  if (!in) return {};
  std::uint64_t h = 14695981039346656037ull;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed; 0xff would
    // otherwise flip all 64 bits. The XOR must stay before the multiplication, or every recorded
    // hash stops matching.
    h ^= static_cast<unsigned char>(*it);
    h *= 1099511628211ull;
  }
  return Hex(h);
}

std::map<std::string, std::string> SourceHashes(const std::string& assetsRoot, const std::string& style,
                                                const std::string& level) {
  std::map<std::string, std::string> out;
  for (const std::string& resource :
       {ObjectLoader::PathLevel(style, level), ObjectLoader::PathColorCellGroup(style, level)}) {
    const std::string rel = resource + ".json";
    const std::string path = engine::files::Join(assetsRoot, rel);
    // A level without a cell file simply gets one entry instead of two.
    if (!engine::files::Exists(path)) continue;
    out[rel] = HashFile(path);
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> AuthoredLevels(const std::string& assetsRoot) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* style : kStyles)
    for (int i = 0; i < kLevelEntries; ++i) {
      const std::string level = ObjectLoader::LevelNameOfEntry(i);
      if (engine::files::Exists(engine::files::Join(assetsRoot, ObjectLoader::PathLevel(style, level) + ".json")))
        out.emplace_back(style, level);
    }
  return out;
}

nlohmann::json Build(const std::string& assetsRoot, const std::string& folder) {
  nlohmann::json pictures = nlohmann::json::object();
  for (const auto& [style, level] : AuthoredLevels(assetsRoot)) {
    const std::string picture = style + "_" + level + "_base.png";
    // A level without a picture gets no record here; Check reports it as having no base picture.
    if (!engine::files::Exists(engine::files::Join(folder, picture))) continue;
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [rel, hash] : SourceHashes(assetsRoot, style, level)) files[rel] = hash;
    pictures[ObjectLoader::Key(style, level)] = {{"picture", picture}, {"files", files}};
  }
  return {{"hash", "fnv1a64"}, {"pictures", pictures}};
}

bool Write(const std::string& assetsRoot, const std::string& folder) {
  const std::string path = engine::files::Join(folder, kFileName);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The JSON objects keep their keys sorted, so unchanged content gives the same text on each run.
  if (out) out << Build(assetsRoot, folder).dump(1) << "\n";
  if (!out) {
    engine::LogError(path + ": the preview manifest could not be written");
    return false;
  }
  return true;
}

std::vector<std::string> Check(const std::string& assetsRoot, const std::string& folder) {
  const std::string path = engine::files::Join(folder, kFileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {path + ": missing"};
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object())
    return {path + ": not a manifest (no \"pictures\" object)"};
  const nlohmann::json& pictures = doc["pictures"];
  std::vector<std::string> problems;
  std::map<std::string, bool> authored;
  for (const auto& [style, level] : AuthoredLevels(assetsRoot)) {
    const std::string key = ObjectLoader::Key(style, level);
    // Marked before the picture test, so a level that only lacks its picture is not also reported
    // below as having no table.
    authored[key] = true;
    if (!engine::files::Exists(engine::files::Join(folder, style + "_" + level + "_base.png"))) {
      problems.push_back(key + ": no base picture");
      continue;
    }
    auto it = pictures.find(key);
    if (it == pictures.end() || !it->is_object() || !it->contains("files") || !(*it)["files"].is_object()) {
      problems.push_back(key + ": not recorded in " + path);
      continue;
    }
    std::map<std::string, std::string> recorded;
    // A hash that is not a string becomes empty, so it differs from the hash of any readable file
    // and shows up as changed.
    for (const auto& [rel, hash] : (*it)["files"].items())
      recorded[rel] = hash.is_string() ? hash.get<std::string>() : std::string();
    const std::map<std::string, std::string> now = SourceHashes(assetsRoot, style, level);
    // Two passes are needed to see both directions. If A and B were recorded and A and C exist
    // now, this pass reports C as new and the next reports B as gone; A is reported only if its
    // hash differs.
    for (const auto& [rel, hash] : now) {
      auto r = recorded.find(rel);
      if (r == recorded.end()) problems.push_back(key + ": " + rel + " is new since its picture was made");
      else if (r->second != hash) problems.push_back(key + ": " + rel + " changed since its picture was made");
    }
    for (const auto& [rel, hash] : recorded)
      if (!now.count(rel)) problems.push_back(key + ": " + rel + " is gone since its picture was made");
  }
  // Catches records left behind by levels whose table no longer exists.
  for (const auto& [key, entry] : pictures.items())
    if (!authored.count(key)) problems.push_back(key + ": recorded but has no table");
  return problems;
}

}  // namespace preview_manifest
