#pragma once
// A sprite: a region of a texture with a pivot and a pixels-per-unit scale, so the
// same picture has a known size in world units.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // y from the top of the texture
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  PixelRect rect;             // region of the texture
  Vec2 pivot{0.5f, 0.5f};     // 0..1 within the region, y up
  float pixelsPerUnit = 100;  // world units = pixels / pixelsPerUnit
  std::string name;

  // Size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

  // A sprite covering a whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit = 100,
                                       Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
