#pragma once
// Works out which parts of the output a frame changes against the last frame shown, so
// only those are drawn again. Each draw of a frame is one record: a hash of everything
// that decides its pixels (texture, blend, clip, vertices), the bounds of the pixels it
// may touch, and, for a plain axis-aligned quad, which part of its texture it shows.
// The two frames' records are matched in order; a pixel that no unmatched record may
// touch is covered by the same draws in the same order in both frames, so it is already
// right. Where a matched draw's texture changed since the last frame shown (an upload,
// or draws into an off-screen target), the part of it that shows the change is redrawn
// as well. The damage comes out as a few rectangles, or as "all" when in doubt.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Texture;

namespace engine {

class FrameDamage {
 public:
  // Pixel rectangle, x0/y0 included, x1/y1 excluded.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  };
  struct Draw {
    std::uint64_t hash = 0;
    SDL_Texture* texture = nullptr;
    Rect bounds;
    // A quad drawn straight: positions bounds, showing the texture from (u0, v0) to (u1, v1).
    bool quad = false;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  enum class Result { Nothing, Some, All };

  // Beyond this share of the output damaged, the whole frame is drawn (fewer passes).
  static constexpr double kAllShare = 0.55;
  // At most this many rectangles; more are merged.
  static constexpr int kMaxRects = 10;
  // Damage is gathered on a grid of cells of this many pixels.
  static constexpr int kCell = 16;

  // A new frame of width × height pixels, cleared to this colour (RGBA bytes).
  void Begin(int width, int height, std::uint32_t clearColor);
  void Add(const Draw& draw) { draws_.push_back(draw); }
  // Drops this frame's records (a clear covers everything drawn before it).
  void ClearDraws() { draws_.clear(); }
  std::size_t drawCount() const { return draws_.size(); }
  const Draw& draw(std::size_t i) const { return draws_[i]; }

  // The texture's pixels changed since the last frame shown, in the part from (u0, v0)
  // to (u1, v1) of it (0..1 across the texture), or all of it.
  void NoteTextureChanged(SDL_Texture* texture, float u0, float v0, float u1, float v1);
  void NoteTextureChanged(SDL_Texture* texture) { NoteTextureChanged(texture, 0, 0, 1, 1); }
  // What is on the output is no longer what the last frame shown drew: the next frame
  // is drawn whole.
  void Invalidate() { valid_ = false; }

  // Compares this frame with the last one shown; on Some, rects holds the parts to draw.
  Result Compute(std::vector<Rect>& rects);
  // This frame was drawn: it is the last frame shown now.
  void Accept();
  // This frame was not drawn: the last frame shown stays the reference.
  void Discard() { draws_.clear(); }

 private:
  void Mark(const Rect& r);
  void CellsToRects(std::vector<Rect>& rects) const;

  int w_ = 0, h_ = 0;
  std::uint32_t clear_ = 0;
  std::vector<Draw> draws_;

  bool valid_ = false;  // the last frame shown is known
  int shownW_ = 0, shownH_ = 0;
  std::uint32_t shownClear_ = 0;
  std::vector<Draw> shown_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> shownByHash_;  // (hash, position), sorted
  std::unordered_map<SDL_Texture*, std::array<float, 4>> changed_;

  // Reused.
  std::vector<char> oldMatched_;
  std::vector<int> match_;  // per draw of this frame: its twin in the last frame shown, or -1
  std::vector<char> cells_;
  int cellsX_ = 0, cellsY_ = 0;
};

}  // namespace engine
