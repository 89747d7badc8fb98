#pragma once
// The engine's debug log: plain lines to standard error, with a quiet switch for tests.
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Quiet drops info and warning lines; errors still print. BLOTBALL_QUIET=1 starts quiet.
void SetLogQuiet(bool quiet);
bool IsLogQuiet();

// Tests may watch every line written, whether or not it was printed.
using LogSink = void (*)(LogLevel, std::string_view, void* user);
void SetLogSink(LogSink sink, void* user);

}  // namespace engine
