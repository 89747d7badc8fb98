/*
 * Keeps the lines the engine logs, with their levels, for as long as a LogCapture lives. The
 * constructor installs Sink with the object as its context, and the destructor clears the sink
 * instead of restoring an earlier one, so captures must not be nested.
 */
#pragma once
// Collects the engine's log lines while a test runs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() { engine::SetLogSink(&Sink, this); }
  ~LogCapture() { engine::SetLogSink(nullptr, nullptr); }
  // The log sink holds this object's address, which a copy would not take over.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  const std::string& text(std::size_t i) const { return lines_.at(i).second; }
  engine::LogLevel level(std::size_t i) const { return lines_.at(i).first; }
  std::string All() const {
    std::string out;
    for (const auto& [level, line] : lines_) out += line + "\n";
    return out;
  }
  void Clear() { lines_.clear(); }

 private:
  // Static, so it can be passed as a plain function; self brings the object back.
  static void Sink(engine::LogLevel level, std::string_view line, void* self) {
    static_cast<LogCapture*>(self)->lines_.emplace_back(level, std::string(line));
  }
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// The fixture assets of the io tests.
inline std::string FixtureAssets() { return std::string(BLOTBALL_ASSETS_DIR) + "/../tests/fixtures/io/assets"; }

}  // namespace testing_support
