#pragma once
// What happened in one round, as the autopilot saw it: which cells burst in which order
// and frame, the launches, the score and the end. Its digest is the round's fingerprint:
// two runs of one table with one seed must give the same digest whether or not they draw.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class ColorCell;
class Level;

class RoundRecord {
 public:
  enum class End { None, Won, Lost, TimedOut };

  // Starts over on the table: remembers its cells in their authored order.
  void Begin(Level& level);
  bool begun() const { return begun_; }
  // Once per frame: notes the cells that burst since the last call.
  void Observe(long long frame);
  void Launched() { ++launches_; }
  void Finish(End end, int score, int ballsLeft, double gameSeconds);

  int cellsTotal() const { return static_cast<int>(cells_.size()); }
  int cellsBurst() const { return static_cast<int>(order_.size()); }
  int launches() const { return launches_; }
  End end() const { return end_; }
  std::uint64_t digest() const;
  const std::vector<int>& burstOrder() const { return order_; }

  // "won|lost|timeout 12/34 cells, 3 launches, 1 balls left, 41.20 s, score 1200, digest 0123abcd"
  std::string Summary() const;

 private:
  bool begun_ = false;
  std::vector<engine::Ref<ColorCell>> cells_;
  std::vector<bool> seen_;
  std::vector<int> order_;
  std::vector<long long> frames_;
  int launches_ = 0;
  End end_ = End::None;
  int score_ = 0;
  int ballsLeft_ = 0;
  double seconds_ = 0;
};

// One round's result as its summary line tells it (for the table verifier).
struct RoundSummary {
  std::string outcome;  // "won", "lost", "timeout"
  int cellsBurst = 0, cellsTotal = 0, launches = 0, ballsLeft = 0, score = 0;
  double gameSeconds = 0;
  std::string digest;
};
// Reads the part of a line after "autoplay: STYLE LEVEL ". Nothing when it is not one.
std::optional<RoundSummary> ParseRoundSummary(const std::string& text);
