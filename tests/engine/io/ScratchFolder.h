#pragma once
// Test helpers: a fresh folder that serves as the data folder for one test, and a
// recorder of the log lines written meanwhile.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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

class LogRecorder {
 public:
  LogRecorder() { SetLogSink(&Record, this); }
  ~LogRecorder() { SetLogSink(nullptr, nullptr); }
  const std::vector<std::string>& lines() const { return lines_; }
  int CountContaining(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }

 private:
  static void Record(LogLevel, std::string_view line, void* self) {
    static_cast<LogRecorder*>(self)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

}  // namespace engine::testing
