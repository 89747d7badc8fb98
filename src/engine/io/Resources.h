#pragma once
// Resources by path: slash-separated paths without extension under the assets folder
// ("styles/wood/levels/LEVEL_3", "Language/RU", "balls/ball"). Each kind of resource
// (text, JSON, object template, sprite, audio clip…) has a loader registered by the
// module that owns it; results are cached per kind and path. A missing resource gives
// null and one log line.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources {
 public:
  static Resources& Get();

  // The assets folder (default: BLOTBALL_ASSETS_DIR from the build, or the env var).
  void SetRoot(std::string dir);
  const std::string& root() const { return root_; }

  // Full file path of a resource with one of the extensions, or nothing.
  std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> exts) const;
  // Resource paths (without extension) of the files directly inside a folder, sorted.
  std::vector<std::string> ListFolder(std::string_view folder) const;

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
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  // Puts a value in the cache under a path (replacements made at run time).
  template <typename T>
  void Store(std::string_view path, std::shared_ptr<T> value) {
    StoreAny(typeid(T), path, std::move(value));
  }
  void ClearCache();

 private:
  std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
  void StoreAny(std::type_index type, std::string_view path, std::shared_ptr<void> value);

  std::string root_;
  mutable std::recursive_mutex mutex_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> json_;
};

}  // namespace engine
