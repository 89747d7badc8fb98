/*
 * Turns slash-separated names without extension into files under one root folder, and those files
 * into shared, cached objects. LoadAny is the hub: it checks the cache, runs the loader registered
 * for the asked type and remembers the result; loaders come back in through FindFile and LoadJson.
 * One mutex guards the root and the caches, and since a loader runs with it held and those calls
 * lock it again, it has to be recursive. A thread-local probe tells LoadAny whether a failed
 * loader had found its file.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Template.h"

#ifndef BLOTBALL_ASSETS_DIR
// Used when the build defines no folder; being relative, it is resolved against the working
// directory.
#define BLOTBALL_ASSETS_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The path as text fit for one log line (control bytes shown as \xNN).
std::string Printable(std::string_view s) {
  std::string out;
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would test below 0x20 and
  // index the table negatively. A newline (0x0a) becomes \x0a.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Refuse(std::string_view path) { LogError("resource path refused: \"" + Printable(path) + "\""); }

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::optional<std::string> ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file passes here: inserting nothing sets the fail bit on ss, not on the input, so the
  // result is an empty string rather than nullopt.
  if (in.bad()) return std::nullopt;
  std::string text = ss.str();
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // UTF-8 mark
  return text;
}

// What the loader running on this thread found through FindFile: a hit means it had its
// file (so a null result is a malformed file, already reported), only misses mean none.
struct Probe {
  int hits = 0;
  int misses = 0;
};
// Null outside a loader. It is per thread because FindFile can run on another thread during a
// load, and its hits must not count for this one.
thread_local Probe* t_probe = nullptr;

// "/work/assets/../fixtures/" → "/work/fixtures", so file names in log lines read plainly.
std::string Normal(std::string dir) {
  if (dir.empty()) return dir;
  // Works on the text alone, so links are not resolved. The normal form keeps a trailing slash,
  // which the loop below strips, except from "/" itself.
  std::string out = fs::path(dir).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string DefaultRoot() {
  const char* env = std::getenv("BLOTBALL_ASSETS_DIR");
  // A variable that is set but empty counts as unset.
  if (env && *env) return Normal(env);
  return Normal(BLOTBALL_ASSETS_DIR);
}

}  // namespace

Resources::Resources() : root_(DefaultRoot()) {
  RegisterLoader<std::string>([](Resources& r, const std::string& path) -> std::shared_ptr<std::string> {
    auto file = r.FindFile(path, {".txt", ".json", ".csv"});
    if (!file) return nullptr;
    auto text = ReadWhole(*file);
    if (!text) {
      LogError(*file + ": cannot be read");
      return nullptr;
    }
    return std::make_shared<std::string>(std::move(*text));
  });
  RegisterLoader<Template>([](Resources& r, const std::string& path) -> std::shared_ptr<Template> {
    auto file = r.FindFile(path, {".json"});
    // Looking first keeps a missing template out of LoadJson, which would log its own warning even
    // when the caller of LoadAny asked for quiet.
    if (!file) return nullptr;
    auto doc = r.LoadJson(path);
    if (!doc) return nullptr;  // malformed: already reported
    return Template::Parse(doc, *file, path, &r);
  });
}

Resources& Resources::Get() {
  static Resources instance;
  return instance;
}

void Resources::SetRoot(std::string dir) {
  std::lock_guard lock(mutex_);
  root_ = Normal(std::move(dir));
  // Cache keys do not contain the root, so entries from the old folder would answer for the new
  // one. Objects already handed out live on with their holders.
  cache_.clear();
  failed_.clear();
  json_.clear();
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (char c : path)
    if (c == '\\' || c == ':' || c == '\0') return false;
  std::size_t start = 0;
  // For "a/b" the parts are [0,1) and [2,3), then start is 4 and the loop ends. "a//b" fails on
  // the empty part at 2.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> exts) const {
  if (!IsValidPath(path)) {
    Refuse(path);
    return std::nullopt;
  }
  std::string base;
  {
    std::lock_guard lock(mutex_);
    base = root_;
  }
  base += '/';
  base += path;
  // The order of the extensions is the preference: with {".txt", ".json"} a name present as both
  // gives the .txt file. However many are tried, one call counts as a single hit or miss.
  for (std::string_view ext : exts) {
    std::string file = base;
    if (!ext.empty() && ext.front() != '.') file += '.';
    file += ext;
    if (IsFile(file)) {
      if (t_probe) ++t_probe->hits;
      return file;
    }
  }
  if (t_probe) ++t_probe->misses;
  return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !IsValidPath(folder)) {
    Refuse(folder);
    return out;
  }
  std::string dir;
  {
    std::lock_guard lock(mutex_);
    dir = root_;
  }
  if (!folder.empty()) {
    dir += '/';
    dir.append(folder);
  }
  // The set sorts the names and merges files that differ only in extension: a.json and a.png are
  // listed once, as "a".
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const std::string file = it->path().filename().string();
    if (file.empty() || file.front() == '.') continue;
    const std::string stem = it->path().stem().string();
    if (IsValidPath(stem)) names.insert(stem);
  }
  out.reserve(names.size());
  for (const std::string& n : names) out.push_back(folder.empty() ? n : std::string(folder) + "/" + n);
  return out;
}

bool Resources::Exists(std::string_view path) const {
  if (!IsValidPath(path)) return false;
  fs::path full;
  {
    std::lock_guard lock(mutex_);
    full = fs::path(root_) / std::string(path);
  }
  if (IsDir(full)) return true;
  // Any extension matches, so "ui/title" exists if ui/title.png does, even where a loader that
  // wants .json finds nothing.
  const std::string stem = full.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(full.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (it->is_regular_file(fec) && it->path().stem().string() == stem) return true;
  }
  return false;
}

bool Resources::FolderExists(std::string_view folder) const {
  if (folder.empty()) return true;
  if (!IsValidPath(folder)) {
    Refuse(folder);
    return false;
  }
  std::string dir;
  {
    std::lock_guard lock(mutex_);
    dir = root_ + "/" + std::string(folder);
  }
  if (IsDir(dir)) return true;
  LogWarning("resource not found: " + std::string(folder));
  return false;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto text = Load<std::string>(path);
  if (!text) return std::nullopt;
  return *text;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::lock_guard lock(mutex_);
  if (!IsValidPath(path)) {
    Refuse(path);
    return nullptr;
  }
  const std::string key(path);
  // Only parsed documents are kept; a missing or malformed file is read and logged again on each
  // direct call.
  if (auto it = json_.find(key); it != json_.end()) return it->second;
  auto file = FindFile(path, {".json"});
  if (!file) {
    LogWarning("resource not found: " + key);
    return nullptr;
  }
  auto text = ReadWhole(*file);
  if (!text) {
    LogError(*file + ": cannot be read");
    return nullptr;
  }
  try {
    auto doc = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    json_[key] = doc;
    return doc;
  } catch (const nlohmann::json::exception& e) {
    // The library's message carries the line and column of the fault.
    std::string what = e.what();
    // Drops the library's leading "[json.exception...] " tag and keeps the readable part.
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    LogError(*file + ": malformed JSON: " + what);
    return nullptr;
  }
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view path, bool quietMissing,
                                         bool* missing) {
  std::lock_guard lock(mutex_);
  if (missing) *missing = false;
  if (!IsValidPath(path)) {
    Refuse(path);
    return nullptr;
  }
  // The type is part of the key, so one path can be cached both as text and as a Template.
  auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (failed_.count(key)) return nullptr;  // told once already
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    LogError("no loader for resources of type " + ComponentRegistry::NameOf(type) + " (asked for " + key.second + ")");
    return nullptr;
  }
  std::shared_ptr<void> value;
  Probe probe;
  // Loaders may load other resources; saving the outer probe keeps a nested load's hits and misses
  // out of the outer result.
  Probe* outer = t_probe;
  t_probe = &probe;
  try {
    value = loader->second(*this, key.second);
  } catch (const std::exception& e) {
    t_probe = outer;
    LogError(key.second + ": loading failed: " + e.what());
    // Not entered in failed_, so the next request runs the loader again.
    return nullptr;
  }
  t_probe = outer;
  // With one miss and no hit the file is missing; with a hit it is broken. A loader that never
  // called FindFile leaves both at 0, and Exists decides. Missing files are not remembered, so one
  // added later is found.
  if (!value) {
    // A file that is there but malformed has been reported by its loader.
    const bool none = probe.hits == 0 && (probe.misses > 0 || !Exists(key.second));
    if (none && missing) *missing = true;
    if (none && !quietMissing) LogWarning("resource not found: " + key.second);
    if (!none) failed_.insert(key);  // a broken file stays broken for the run: no second try, no second line
    return nullptr;
  }
  cache_[key] = value;
  return value;
}

void Resources::StoreAny(std::type_index type, std::string_view path, std::shared_ptr<void> value) {
  std::lock_guard lock(mutex_);
  if (!IsValidPath(path)) {
    Refuse(path);
    return;
  }
  auto key = std::make_pair(type, std::string(path));
  // Lets a path that failed before load again. A null value just drops the entry; the next load
  // runs the loader, though LoadJson still answers from its own cache.
  failed_.erase(key);
  if (value) cache_[key] = std::move(value);
  else cache_.erase(key);
}

int Resources::ReleaseUnused() {
  std::vector<std::shared_ptr<void>> gone;  // freed after the lock: a resource may hold others
  {
    std::lock_guard lock(mutex_);
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 means only the cache holds it, and LoadAny cannot hand out another copy while
      // the lock is held. If A holds B, the first call releases A alone, since A lives in gone
      // until the return; B goes at the next call.
      if (releasable_.count(it->first.first) && it->second.use_count() == 1) {
        gone.push_back(std::move(it->second));
        it = cache_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return static_cast<int>(gone.size());
}

void Resources::ClearCache() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  // Broken files get a new try, and a new log line, after this.
  failed_.clear();
  json_.clear();
}

}  // namespace engine
