#pragma once
// A fresh, empty data folder for one test: BLOTBALL_DATA_DIR points at it while the
// object lives, the preference store is closed on the way in and out, and the folder is
// removed at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

namespace test_support {

class DataFolder {
 public:
  explicit DataFolder(const char* prefix = "blotball-test-") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    setenv("BLOTBALL_DATA_DIR", path_.c_str(), 1);
    engine::files::ResetDataDir();
    engine::Preferences::CloseDefault();
  }
  ~DataFolder() {
    engine::Preferences::CloseDefault();
    unsetenv("BLOTBALL_DATA_DIR");
    engine::files::ResetDataDir();
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test_support
