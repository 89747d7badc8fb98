#pragma once
// Test helper: a fresh folder that serves as the data folder for one test.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "support/DataFolder.h"

namespace engine::testing {

class ScratchFolder : public test_support::DataFolder {
 public:
  ScratchFolder() : DataFolder("blotball-io-") {}
  std::string operator/(const std::string& name) const { return path() + "/" + name; }

  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace engine::testing
