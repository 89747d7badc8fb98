#pragma once
// A picture in a rect: a sprite (or, without one, a plain colour fill) tinted by the
// colour. Simple stretches the sprite over the rect; Sliced keeps the sprite's border
// (sliceBorder, in sprite pixels: left, bottom, right, top) unscaled and stretches the
// middle; Filled shows only fillAmount (0..1) of it, cut horizontally, vertically or
// as a clock hand sweeping around the centre. preserveAspect fits the sprite inside
// the rect without distortion.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.

class UIImage : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Vec4 sliceBorder{0, 0, 0, 0};

  void PopulateMesh(UIMesh& mesh) const override;
  Texture* mainTexture() const override;
  // The sprite's size in canvas units (100 canvas units per world unit of the sprite).
  Vec2 PreferredSize() const override;
  // Sizes the rect to the sprite.
  void SetNativeSize();
  void ReadFields(FieldReader& f) override;

 private:
  void AddSimple(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const;
  void AddSliced(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const;
  void AddFilled(UIMesh& mesh, const UIRect& r, Vec2 uvMin, Vec2 uvMax) const;
};

}  // namespace engine
