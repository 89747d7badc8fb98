#pragma once
// Shared by the fuzz targets: log lines are dropped (the inputs are meant to be bad, and
// printing would slow the runs), and the data folder is a scratch folder of this process.
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void Quiet() {
  static const bool once = [] {
    engine::SetLogSink([](engine::LogLevel, std::string_view, void*) {}, nullptr);
    return true;
  }();
  (void)once;
}

// A folder of this process for files the target writes (created on first use).
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/blotball-fuzz-XXXXXX";
    if (const char* shm = getenv("BLOTBALL_FUZZ_TMP")) pattern = std::string(shm) + "/blotball-fuzz-XXXXXX";
    char* made = mkdtemp(pattern.data());
    std::string d = made ? made : "/tmp";
    setenv("BLOTBALL_DATA_DIR", d.c_str(), 1);
    return d;
  }();
  return dir;
}

}  // namespace fuzz
