#pragma once
// Hands a batch of triangles to SDL's software renderer in a form it draws correctly.
// Its triangle rasteriser sums texel coordinates times the triangle's area in 32-bit
// fixed point: a large triangle of a large texture (a full-screen picture) wraps that
// sum around and samples far outside the texture, which draws stripes or crashes. So:
// axis-aligned quads of one colour go as plain (filtered) copies; every other triangle
// is clipped to the target and split into equal pieces that stay well inside the safe
// range (all triangles of a batch to the same depth, so neighbours keep meeting along
// the same edges and no seams open), and each goes to SDL on its own (given several,
// SDL takes neighbouring pairs that look like a rectangle for one and misdraws them);
// triangles with non-finite coordinates are dropped.
#include <span>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {

class SoftwareGeometry {
 public:
  // Draws the indexed triangles (three indices each, already checked to be in range)
  // with the texture (null: plain colour) into the current target of size targetW ×
  // targetH. The texture's and renderer's blend modes must already be set.
  void Submit(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices, int targetW, int targetH);

  // Whether SDL's software rasteriser draws this triangle of a texture of tw × th
  // texels (0 × 0: none) without overflowing.
  static bool FitsRasterizer(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th);

 private:
  struct Copy {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    int flip;
  };
  // What the batch turns into, in drawing order: a copy, or a run of triangles.
  struct Step {
    bool isCopy;
    std::size_t first, count;  // into copies_ or triangles_
  };
  bool AsCopy(const SDL_Vertex* corners[6], Copy& out) const;
  void AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  int DepthNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
  void DrawCopy(const Copy& copy);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int tw_ = 0, th_ = 0;
  float targetW_ = 0, targetH_ = 0;
  std::vector<Step> steps_;
  std::vector<Copy> copies_;
  std::vector<SDL_Vertex> triangles_;  // clipped to the target, three vertices each
};

}  // namespace engine
