#pragma once
// The game's command line: how it runs (window or headless, how many frames, a
// screenshot) and what it starts with (a style and level, the bot, the picture tool).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;      // offscreen video, dummy audio, fixed 1/60 s frames
  int frames = -1;            // stop after this many frames (-1: run until quit)
  std::string screenshot;     // PNG of the last frame
  std::string style;          // --style S
  std::string level;          // --level L
  bool autoplay = false;      // a bot plays
  int levels = 0;             // --levels N: the bot plays N levels through the menu
  bool makePreviews = false;  // write the base pictures of every level and quit
  std::uint64_t seed = 1;     // randomness of the run
  bool software = false;      // --software: SDL's software renderer
  bool noDraw = false;        // --no-draw (headless only): simulate without rendering
  bool verifyTables = false;  // --verify-tables: the autopilot plays every chosen table
  int seeds = 5;              // --seeds K: seeds 1..K per table when verifying
  std::string report;         // --report FILE: the verification as JSON
  int width = 540;            // window size in points (portrait)
  int height = 960;
  bool help = false;       // --help, -h: print the usage and quit
  bool sizeGiven = false;  // --size was given: it wins over the remembered window size
};

// Parses argv. Unknown flags or bad values give nothing and one error line in *error.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);

const char* AppUsage();

// Reads argv as the programs built on the engine do. Gives the options to run with; or
// nothing, with *exitCode 0 after printing the usage for --help, or 2 after one error
// line (prefixed with the program's name) and the usage.
std::optional<AppOptions> ReadCommandLine(int argc, char** argv, const char* program, int* exitCode);

}  // namespace engine
