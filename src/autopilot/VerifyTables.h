#pragma once
// Answers "can this table be finished?" for every built table: plays each chosen table
// with the autopilot on seeds 1..K, draw-free, one child process per round spread over
// the machine's cores, shows a progress line, then prints one row per round and one
// summary per table, and writes the same as JSON when asked. A table passes when it is
// won on at least 3 of its K seeds (all of them when K < 3); a table that cannot be
// loaded, or a round that ends neither won nor lost in time, is a failure with one line.
#include <string>
#include <vector>

namespace engine {
struct AppOptions;
}

struct VerifyRound {
  std::string style, level;
  int seed = 0;
  std::string outcome;  // "won", "lost", "timeout", "error"
  int cellsBurst = 0, cellsTotal = 0, launches = 0, ballsLeft = 0;
  double gameSeconds = 0;
  long long wallMs = 0;
  std::string error;  // why a round failed to report
};

struct VerifyTable {
  std::string style, level;
};

// The tables under the assets folder (styles/S/levels/LEVEL_L.json), in style and level
// order, narrowed to a style and a level when given.
std::vector<VerifyTable> FindTables(const std::string& assetsDir, const std::string& style, const std::string& level);

// Wins a table needs out of `seeds`.
int WinsNeeded(int seeds);

// Runs the whole check with `program` as the player; returns the exit code (0 when
// every table passes, 1 when some fall short, 2 when there is nothing to check).
int RunVerifyTables(const engine::AppOptions& options, const std::string& program, const std::string& assetsDir);
