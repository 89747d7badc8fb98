/*
 * Compares the draws recorded for this frame with those of the last frame shown and yields the
 * pixel rectangles to draw again. A frame runs Begin, Add for its draws, then Compute, and ends in
 * Accept, which makes its records the new reference, or Discard, which keeps the old one. Compute
 * pairs records by hash, marks grid cells under those without a pair or with a changed texture,
 * and joins the cells into rectangles. Texture changes pile up over discarded frames, as only
 * Accept clears them.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
FrameDamage::Rect Intersect(const FrameDamage::Rect& a, const FrameDamage::Rect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
FrameDamage::Rect Union(const FrameDamage::Rect& a, const FrameDamage::Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The part of a straight quad that shows the texture's changed part (with a pixel of
// margin for filtering), or all of its bounds when it is not a straight quad.
FrameDamage::Rect ShowsChange(const FrameDamage::Draw& d, const std::array<float, 4>& uv) {
  // Equal texture edges would divide by zero below, so such a quad counts as changed throughout.
  if (!d.quad || d.u1 == d.u0 || d.v1 == d.v0) return d.bounds;
  const float du = d.u1 - d.u0, dv = d.v1 - d.v0;
  const float w = static_cast<float>(d.bounds.x1 - d.bounds.x0), h = static_cast<float>(d.bounds.y1 - d.bounds.y0);
  // Maps the changed texture range onto the quad's pixels: bounds from x 100 to 200 showing u 0 to
  // 1, with a change from 0.25 to 0.5, give 125 to 150, and 124 to 151 with the margin.
  float xa = d.bounds.x0 + (uv[0] - d.u0) / du * w, xb = d.bounds.x0 + (uv[2] - d.u0) / du * w;
  float ya = d.bounds.y0 + (uv[1] - d.v0) / dv * h, yb = d.bounds.y0 + (uv[3] - d.v0) / dv * h;
  // A mirrored quad has u1 below u0, which swaps the two ends.
  if (xa > xb) std::swap(xa, xb);
  if (ya > yb) std::swap(ya, yb);
  const FrameDamage::Rect mapped{static_cast<int>(std::floor(xa)) - 1, static_cast<int>(std::floor(ya)) - 1,
                                 static_cast<int>(std::ceil(xb)) + 1, static_cast<int>(std::ceil(yb)) + 1};
  return Intersect(mapped, d.bounds);
}
}  // namespace

void FrameDamage::Begin(int width, int height, std::uint32_t clearColor) {
  w_ = width;
  h_ = height;
  clear_ = clearColor;
  draws_.clear();
}

void FrameDamage::NoteTextureChanged(SDL_Texture* texture, float u0, float v0, float u1, float v1) {
  if (!texture) return;
  auto [it, added] = changed_.try_emplace(texture, std::array<float, 4>{u0, v0, u1, v1});
  if (!added) {
    auto& r = it->second;
    // One rect is kept per texture, so two far apart changes also cover what lies between them.
    r = {std::min(r[0], u0), std::min(r[1], v0), std::max(r[2], u1), std::max(r[3], v1)};
  }
}

void FrameDamage::Mark(const Rect& r0) {
  // Clipping to the output keeps the cell indices inside the grid that Compute has sized. As x1 is
  // excluded, the last column comes from x1 - 1: pixels 10 to 33 touch cells 0 to 2, pixels 10 to
  // 32 only 0 and 1.
  const Rect r = Intersect(r0, {0, 0, w_, h_});
  if (r.empty()) return;
  for (int y = r.y0 / kCell; y <= (r.y1 - 1) / kCell; ++y)
    std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(y) * cellsX_ + r.x0 / kCell,
                (r.x1 - 1) / kCell - r.x0 / kCell + 1, 1);
}

void FrameDamage::CellsToRects(std::vector<Rect>& rects) const {
  // Runs of marked cells along each row; a run under one of the same columns extends it.
  std::vector<std::size_t> open;  // rects that ended on the row above
  std::vector<std::size_t> next;
  for (int y = 0; y < cellsY_; ++y) {
    next.clear();
    int x = 0;
    while (x < cellsX_) {
      if (!cells_[static_cast<std::size_t>(y) * cellsX_ + x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < cellsX_ && cells_[static_cast<std::size_t>(y) * cellsX_ + x]) ++x;
      // The last column may be cut short: a width of 100 has 7 cells, and the last ends at 100
      // instead of 112.
      const int px0 = from * kCell, px1 = std::min(w_, x * kCell);
      const int py1 = std::min(h_, (y + 1) * kCell);
      // Only a run with the same left and right edges extends a rect from above, so the rects
      // never overlap at this stage.
      auto same = std::find_if(open.begin(), open.end(),
                               [&](std::size_t i) { return rects[i].x0 == px0 && rects[i].x1 == px1; });
      if (same != open.end()) {
        rects[*same].y1 = py1;
        next.push_back(*same);
      } else {
        rects.push_back({px0, y * kCell, px1, py1});
        next.push_back(rects.size() - 1);
      }
    }
    open.swap(next);
  }
}

FrameDamage::Result FrameDamage::Compute(std::vector<Rect>& rects) {
  rects.clear();
  if (!valid_ || w_ != shownW_ || h_ != shownH_ || clear_ != shownClear_ || w_ <= 0 || h_ <= 0) return Result::All;
  cellsX_ = (w_ + kCell - 1) / kCell;
  cellsY_ = (h_ + kCell - 1) / kCell;
  cells_.assign(static_cast<std::size_t>(cellsX_) * cellsY_, 0);
  // Twins in order: each draw takes the first unused draw with its hash after the last
  // twin taken.
  oldMatched_.assign(shown_.size(), 0);
  match_.assign(draws_.size(), -1);
  long long after = -1;
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    // Searching from after + 1 keeps the pairs in the same order in both frames, which overlapping
    // draws depend on. With A B C shown and A C B drawn now, A and C pair up, while B lies before
    // C in the old frame and stays unpaired, so it is marked at its old and new place.
    const auto want = std::make_pair(draws_[i].hash, static_cast<std::uint32_t>(after + 1));
    auto it = std::lower_bound(shownByHash_.begin(), shownByHash_.end(), want);
    if (it != shownByHash_.end() && it->first == draws_[i].hash) {
      match_[i] = static_cast<int>(it->second);
      oldMatched_[it->second] = 1;
      after = it->second;
    }
  }
  // A draw that is gone, or changed, leaves its old pixels behind, so what lay under it must be
  // drawn again.
  for (std::size_t k = 0; k < shown_.size(); ++k)
    if (!oldMatched_[k]) Mark(shown_[k].bounds);
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    const Draw& d = draws_[i];
    if (match_[i] < 0) {
      Mark(d.bounds);
      continue;
    }
    if (!d.texture || changed_.empty()) continue;
    auto it = changed_.find(d.texture);
    if (it != changed_.end()) Mark(ShowsChange(d, it->second));
  }
  const long long marked = std::count(cells_.begin(), cells_.end(), 1);
  if (marked == 0) return Result::Nothing;
  if (static_cast<double>(marked) >= kAllShare * static_cast<double>(cells_.size())) return Result::All;
  CellsToRects(rects);
  // Too many: merge the two whose union adds the least area, until few enough.
  while (static_cast<int>(rects.size()) > kMaxRects) {
    std::size_t ba = 0, bb = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < rects.size(); ++a)
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        // Can be negative once merged rects overlap; such pairs are then merged first.
        const long long added = Union(rects[a], rects[b]).area() - rects[a].area() - rects[b].area();
        if (added < best) best = added, ba = a, bb = b;
      }
    // ba is always below bb, so erasing bb leaves the merged rect where it is.
    rects[ba] = Union(rects[ba], rects[bb]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bb));
  }
  // Merging adds undamaged area, so the share is tested again on the final rects.
  long long area = 0;
  for (const Rect& r : rects) area += r.area();
  if (static_cast<double>(area) >= kAllShare * static_cast<double>(w_) * h_) {
    rects.clear();
    return Result::All;
  }
  return Result::Some;
}

void FrameDamage::Accept() {
  shown_.swap(draws_);
  draws_.clear();
  shownW_ = w_;
  shownH_ = h_;
  shownClear_ = clear_;
  valid_ = true;
  changed_.clear();
  // Built after the swap because the positions index shown_. Sorting by hash and then position is
  // what the binary search in Compute relies on.
  shownByHash_.clear();
  shownByHash_.reserve(shown_.size());
  for (std::size_t k = 0; k < shown_.size(); ++k)
    shownByHash_.push_back({shown_[k].hash, static_cast<std::uint32_t>(k)});
  std::sort(shownByHash_.begin(), shownByHash_.end());
}

}  // namespace engine
