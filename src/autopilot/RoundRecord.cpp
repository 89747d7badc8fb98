/*
 * Follows the cells of one round and turns the result into a digest and a text line that can be
 * read back. Begin must come first, Observe then notes new bursts call by call, and Finish stores
 * the end values that digest and Summary report. Summary and ParseRoundSummary share one text
 * layout and must change together.
 */
#include "autopilot/RoundRecord.h"

#include <cstdio>
#include <sstream>

#include "table/Level.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"

void RoundRecord::Begin(Level& level) {
  *this = RoundRecord();
  begun_ = true;
  if (ColorCellGroup* group = level.colorCellGroup.Get())
    for (ColorCell* c : group->listColorCell) cells_.emplace_back(c);
  seen_.assign(cells_.size(), false);
  // Cells already burst at the start are marked as seen, so they count in the total but not as
  // burst.
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    ColorCell* c = cells_[i].Get();
    seen_[i] = c && c->IsBurstsColorCell();
  }
}

void RoundRecord::Observe(long long frame) {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (seen_[i]) continue;
    ColorCell* c = cells_[i].Get();
    if (!c || !c->IsBurstsColorCell()) continue;
    // The mark keeps a cell from being recorded twice. Its index and frame go to the same position
    // in order_ and frames_, which digest relies on.
    seen_[i] = true;
    order_.push_back(static_cast<int>(i));
    frames_.push_back(frame);
  }
}

void RoundRecord::Finish(End end, int score, int ballsLeft, double gameSeconds) {
  end_ = end;
  score_ = score;
  ballsLeft_ = ballsLeft;
  seconds_ = gameSeconds;
}

std::uint64_t RoundRecord::digest() const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over everything that tells the round
  auto mix = [&h](long long v) {
    // Feeds the eight bytes lowest first, whatever the machine's byte order: 258 goes in as 2, 1
    // and six zeros.
    for (int b = 0; b < 8; ++b) {
      h ^= static_cast<std::uint64_t>(v >> (8 * b)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  for (std::size_t i = 0; i < order_.size(); ++i) {
    mix(order_[i]);
    mix(frames_[i]);
  }
  mix(static_cast<long long>(end_));
  mix(score_);
  mix(launches_);
  mix(ballsLeft_);
  return h;
}

std::string RoundRecord::Summary() const {
  const char* what = end_ == End::Won ? "won" : end_ == End::Lost ? "lost" : end_ == End::TimedOut ? "timeout" : "open";
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s %d/%d cells, %d launches, %d balls left, %.2f s, score %d, digest %016llx", what,
                cellsBurst(), cellsTotal(), launches_, ballsLeft_, seconds_, score_,
                static_cast<unsigned long long>(digest()));
  return buf;
}

std::optional<RoundSummary> ParseRoundSummary(const std::string& text) {
  RoundSummary s;
  char outcome[16] = {0}, digest[32] = {0};
  const int n =
      std::sscanf(text.c_str(), "%15s %d/%d cells, %d launches, %d balls left, %lf s, score %d, digest %31s", outcome,
                  &s.cellsBurst, &s.cellsTotal, &s.launches, &s.ballsLeft, &s.gameSeconds, &s.score, digest);
  // A line cut off before the digest yields fewer than eight fields and is refused. The check
  // below also refuses "open", which Summary writes for an unfinished round.
  if (n != 8) return std::nullopt;
  s.outcome = outcome;
  if (s.outcome != "won" && s.outcome != "lost" && s.outcome != "timeout") return std::nullopt;
  s.digest = digest;
  return s;
}
