#pragma once
// Draws a sprite as a textured quad with its node's world transform (position,
// rotation about z, non-uniform scale), tinted by color, optionally mirrored, and
// optionally clipped to a mask group (see SpriteMask).
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public RendererComponent {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  BlendMode blendMode = BlendMode::Alpha;
  MaskInteraction maskInteraction = MaskInteraction::None;
  int maskGroup = 0;

  bool IsVisible() const override;
  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2& min, Vec2& max) const override;
  bool LookKey(std::uint64_t& key) const override;
  bool CoversTargetOpaque(const DrawContext& ctx) const override;
  void AddSolidRects(const DrawContext& ctx, std::vector<std::array<float, 4>>& out) const override;
  // Template fields: sprite (resource path), color, order, flipX, flipY, blendMode,
  // maskInteraction ("None", "VisibleInsideMask", "VisibleOutsideMask"), maskGroup.
  void ReadFields(FieldReader& f) override;

  // The quad's four corners in world space (top-left, top-right, bottom-right,
  // bottom-left of the picture), after flips.
  std::array<Vec2, 4> WorldCorners() const;

 private:
  // Masked copy of the sprite's region and what it was baked from.
  std::shared_ptr<Texture> masked_;
  std::vector<double> maskedKey_;
  std::vector<double> keyScratch_;
  void UpdateMasked(DrawContext& ctx);
};

// Draws a region of a texture into a quad leaving out its fully clear blocks (a large
// picture that is mostly empty fills far fewer pixels), and a fully opaque picture
// without blending; the result looks the same as one blended quad.
void DrawTight(Renderer& renderer, Texture& texture, const PixelRect& src, const QuadCorners& corners, Color color,
               BlendMode blend);

}  // namespace engine
