#pragma once
// Collects the log lines written while it lives, for tests that check what the code
// reports: every line with its level, or only those at or above a chosen level.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
 public:
  explicit LogCapture(engine::LogLevel least = engine::LogLevel::Info) : least_(least) {
    engine::SetLogSink(&Record, this);
  }
  ~LogCapture() { engine::SetLogSink(nullptr, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& text(std::size_t i) const { return lines_.at(i).second; }
  engine::LogLevel level(std::size_t i) const { return lines_.at(i).first; }
  void Clear() { lines_.clear(); }

  // The texts of the lines, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.second);
    return out;
  }
  // Every line, one per row (for failure messages).
  std::string All() const {
    std::string out;
    for (const auto& line : lines_) out += line.second + "\n";
    return out;
  }
  // Lines holding `text`, and lines holding both texts.
  int CountContaining(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) n += line.second.find(text) != std::string::npos;
    return n;
  }
  bool Mentions(std::string_view a, std::string_view b) const {
    for (const auto& line : lines_)
      if (line.second.find(a) != std::string::npos && line.second.find(b) != std::string::npos) return true;
    return false;
  }
  // The error lines, their count and the first of them ("" when none).
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
      if (line.first == engine::LogLevel::Error) out.push_back(line.second);
    return out;
  }
  int ErrorCount() const { return static_cast<int>(Errors().size()); }
  std::string FirstError() const {
    const auto errors = Errors();
    return errors.empty() ? std::string() : errors.front();
  }

 private:
  static void Record(engine::LogLevel level, std::string_view line, void* self) {
    auto* me = static_cast<LogCapture*>(self);
    if (level >= me->least_) me->lines_.emplace_back(level, std::string(line));
  }
  engine::LogLevel least_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace test_support
