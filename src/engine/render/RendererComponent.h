#pragma once
// Base of every component the world pass draws (sprites, lines, particles, the ball
// view). It carries the drawing order and puts itself on the world's draw list while it
// is active and enabled. Subclasses that override OnEnable/OnDisable call the base.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct DrawContext;

// Mixes values into a look key (see RendererComponent::LookKey).
template <typename... T>
std::uint64_t HashLook(std::uint64_t first, T... rest) {
  std::uint64_t h = first * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull;
  ((h = (h ^ static_cast<std::uint64_t>(rest)) * 0x100000001b3ull, h ^= h >> 31), ...);
  return h;
}
inline std::uint64_t HashFloats(const float* v, std::size_t n) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
  }
  return h;
}

class RendererComponent : public Component {
 public:
  // Higher orders are drawn later (on top); equal orders keep creation order.
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // False when there is nothing to draw (no sprite, alpha 0, no points…).
  virtual bool IsVisible() const = 0;
  // Draws with the context's renderer and view.
  virtual void Draw(DrawContext& ctx) = 0;
  // World-space bounds for culling; false when unknown (always drawn).
  virtual bool WorldBounds(Vec2& min, Vec2& max) const {
    (void)min;
    (void)max;
    return false;
  }
  // A summary of everything that decides how it draws, for renderers that may be baked
  // into a layer picture once they stop changing. False: never baked.
  virtual bool LookKey(std::uint64_t& key) const {
    (void)key;
    return false;
  }
  // Whether it paints every pixel of the context's target in opaque colour (a
  // background), so a layer picture that starts with it needs no blending.
  virtual bool CoversTargetOpaque(const DrawContext& ctx) const {
    (void)ctx;
    return false;
  }
  // Target-pixel rectangles (x0, y0, x1, y1) it paints in opaque colour wherever it is
  // drawn, so what lies under them in the same frame cannot show. Adds nothing by default.
  virtual void AddSolidRects(const DrawContext& ctx, std::vector<std::array<float, 4>>& out) const {
    (void)ctx;
    (void)out;
  }

 private:
  friend class RenderService;
  int listIndex_ = -1;
  // Look key of the last frame drawn and for how many frames in a row it stayed.
  std::uint64_t lastLookKey_ = 0;
  int sameLookFrames_ = -1;
  // The draw-order pass that last listed it and its place in that pass's list.
  std::uint64_t orderPass_ = 0;
  std::uint32_t orderItem_ = 0;
};

}  // namespace engine
