/*
 * Finds how opaque a sprite's picture is at a point, and from that how strongly a mask covers a
 * world point. CoverageAt takes the point into the mask node's space, samples the alpha there and
 * applies the cutoff.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

float SpriteAlphaAtLocal(const Sprite& sprite, Vec2 local) {
  if (sprite.rect.w <= 0 || sprite.rect.h <= 0 || sprite.pixelsPerUnit <= 0) return 0;
  // Local units → texels of the region (x right, y down from the region's top).
  const float tx = local.x * sprite.pixelsPerUnit + sprite.pivot.x * sprite.rect.w;
  // With a centred pivot, 100 pixels per unit and a region 200 pixels high, local.y = 1 gives 100
  // - 100 = 0, the top row.
  const float ty = (1.0f - sprite.pivot.y) * sprite.rect.h - local.y * sprite.pixelsPerUnit;
  if (tx < 0 || ty < 0 || tx >= sprite.rect.w || ty >= sprite.rect.h) return 0;
  const Texture* tex = sprite.texture.get();
  if (!tex) return 1;
  const int x = sprite.rect.x + static_cast<int>(tx);
  const int y = sprite.rect.y + static_cast<int>(ty);
  if (x < 0 || y < 0 || x >= tex->width() || y >= tex->height()) return 0;
  return tex->pixels()[(static_cast<std::size_t>(y) * tex->width() + x) * 4 + 3] / 255.0f;
}

float SpriteMask::CoverageAt(Vec2 world) const {
  if (!sprite || !node()) return 0;
  const Vec3 local = node()->InverseTransformPoint({world.x, world.y, 0});
  const float a = SpriteAlphaAtLocal(*sprite, {local.x, local.y});
  if (alphaCutoff > 0) return a > alphaCutoff ? 1.0f : 0.0f;
  return a;
}

}  // namespace engine
