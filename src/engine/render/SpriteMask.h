#pragma once
// A mask shape for clipping: sprites with maskInteraction VisibleInsideMask and the
// same group id are shown only where the union of the group's masks covers them (by the
// mask sprite's alpha). The mask itself is not drawn.
//
// Clipping is baked on the CPU into a masked copy of the clipped sprite's picture, at
// the clipped sprite's own texel resolution; it is redone only when the sprite, a mask
// or their placement relative to each other changes. So masks behave the same on every
// backend, but a mask edge is only as sharp as the clipped sprite's texels, and a mask
// moving against its sprite every frame costs a bake every frame.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// Alpha 0..1 of a sprite's picture at a point of the sprite's own space (world units
// around the pivot, before the node transform); 0 outside the picture. A sprite
// without a texture counts as a solid rect.
float SpriteAlphaAtLocal(const Sprite& sprite, Vec2 local);

class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  int groupId = 0;
  // Mask alpha at or below the cutoff hides; 0 keeps the mask's soft edge.
  float alphaCutoff = 0;

  void OnEnable() override;
  void OnDisable() override;
  // Template fields: sprite, groupId, alphaCutoff.
  void ReadFields(FieldReader& f) override;
  // Mask coverage 0..1 at a world point.
  float CoverageAt(Vec2 world) const;

 private:
  friend class RenderService;
  int listIndex_ = -1;
};

}  // namespace engine
