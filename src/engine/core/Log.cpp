/*
 * Hands each line to an optional sink, then prints it to standard error unless quiet mode drops
 * it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/Sandbox.h"

namespace engine {
namespace {

std::mutex g_mutex;
// Unset, empty and "0" leave printing on; any other value, even "00", starts quiet.
bool g_quiet = [] {
  const char* v = std::getenv("BLOTBALL_QUIET");
  return v && *v && std::string(v) != "0";
}();
LogSink g_sink = nullptr;
void* g_sinkUser = nullptr;

void Write(LogLevel level, std::string_view line) {
  if (InSandbox()) return;  // a look-ahead copy of the game says nothing
  std::lock_guard lock(g_mutex);
  // Runs with g_mutex held, and the mutex is not recursive, so a sink must not log or call
  // SetLogSink or SetLogQuiet.
  if (g_sink) g_sink(level, line, g_sinkUser);
  if (g_quiet && level != LogLevel::Error) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null byte, so its length goes in as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log(std::string_view line) { Write(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Write(LogLevel::Warning, line); }
void LogError(std::string_view line) { Write(LogLevel::Error, line); }

void SetLogQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}
bool IsLogQuiet() { return g_quiet; }

void SetLogSink(LogSink sink, void* user) {
  std::lock_guard lock(g_mutex);
  g_sink = sink;
  g_sinkUser = user;
}

}  // namespace engine
