/*
 * Wraps a whole texture, or none, in a new shared sprite.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (tex) {
    s->rect = {0, 0, tex->width(), tex->height()};
    s->name = tex->name();
  }
  // Must follow the reads above: the move leaves tex null.
  s->texture = std::move(tex);
  // Zero, negative and NaN all become 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot = pivot;
  return s;
}

}  // namespace engine
