#pragma once
// Resources by path: slash-separated paths without extension under the assets folder
// ("styles/wood/levels/LEVEL_3", "Language/RU", "balls/ball"). Each kind of resource
// (text, JSON, object template, sprite, audio clip…) has a loader registered by the
// module that owns it; results are cached per kind and path. A missing resource gives
// null and one log line. Paths come from stored data too, so a path that could leave the
// assets folder (".." or "." parts, absolute, backslashes, empty parts) is refused with a log line.
//
// A loader looks its file up with FindFile and gives null when there is none (the store
// then logs "resource not found"); when the file is there but malformed it logs one error
// naming the file and gives null. A malformed file is remembered: asking again gives null
// at once, without a second line, until the cache is cleared or a value is stored there.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources {
 public:
  // Registers the built-in loaders (text and object templates).
  Resources();
  static Resources& Get();

  // The assets folder (default: BLOTBALL_ASSETS_DIR from the build, or the env var).
  void SetRoot(std::string dir);
  const std::string& root() const { return root_; }

  // Full file path of a resource with one of the extensions, or nothing.
  std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> exts) const;
  // Resource paths (without extension) of the files directly inside a folder, sorted.
  std::vector<std::string> ListFolder(std::string_view folder) const;
  // A file of any extension, or a folder, stands under the path (no log line).
  bool Exists(std::string_view path) const;
  // Relative, slash-separated, with no empty, "." or ".." parts and no backslash or colon.
  static bool IsValidPath(std::string_view path);

  std::optional<std::string> LoadText(std::string_view path);  // .txt, .json, .csv
  // Parsed JSON (cached); a malformed file logs one error naming the file and gives null.
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);

  // Typed resources through registered loaders.
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;
  template <typename T>
  void RegisterLoader(Loader<T> loader) {
    std::lock_guard lock(mutex_);
    loaders_[typeid(T)] = [loader](Resources& r, const std::string& p) -> std::shared_ptr<void> {
      return loader(r, p);
    };
  }
  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path, false));
  }
  // Like Load, without the log line when nothing stands under the path (optional content).
  // missing, when given, tells a missing resource from a malformed one (which logs).
  template <typename T>
  std::shared_ptr<T> LoadOptional(std::string_view path, bool* missing = nullptr) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path, true, missing));
  }
  // Every resource of type T directly inside a folder, sorted by path; files that are not
  // of that type are skipped.
  template <typename T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    if (!FolderExists(folder)) return out;
    for (const std::string& p : ListFolder(folder))
      if (auto r = LoadOptional<T>(p)) out.push_back(std::move(r));
    return out;
  }
  // Puts a value in the cache under a path (replacements made at run time).
  template <typename T>
  void Store(std::string_view path, std::shared_ptr<T> value) {
    StoreAny(typeid(T), path, std::move(value));
  }
  void ClearCache();

  // Resources of type T may leave the cache once nothing else holds them (pictures,
  // sounds: large, and read again from their files when asked for).
  template <typename T>
  void ReleaseWhenUnused() {
    std::lock_guard lock(mutex_);
    releasable_.insert(typeid(T));
  }
  // Lets go of the cached resources of such types that nothing outside the cache holds;
  // how many it let go.
  int ReleaseUnused();

 private:
  std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path, bool quietMissing,
                                bool* missing = nullptr);
  bool FolderExists(std::string_view folder) const;  // logs when missing or refused
  void StoreAny(std::type_index type, std::string_view path, std::shared_ptr<void> value);

  std::string root_;
  mutable std::recursive_mutex mutex_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::set<std::pair<std::type_index, std::string>> failed_;  // malformed files, reported once
  std::set<std::type_index> releasable_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> json_;
};

}  // namespace engine
