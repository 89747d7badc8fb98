#pragma once
// The ball's look: a shaded sphere drawn as a disc facing the camera. Its surface
// pattern turns with a rotation (the node's world rotation by default), so a rolling
// ball looks like it rolls; up to three paint colours cover growing parts of it by
// their strengths (slot 0 the whole ball, slots 1 and 2 patches); a "super" look adds a
// glowing rim and halo. The picture is computed on the CPU into a small texture, only
// when something it depends on changed.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class BallView : public RendererComponent {
 public:
  struct PaintSlot {
    Color color = Color::White();
    float strength = 0;  // 0..1
  };

  float diameter = 1;   // world units, times the node's x scale
  int resolution = 96;  // texture side in pixels (clamped 16..256)
  Color baseColor{0.92f, 0.92f, 0.95f, 1};
  Color patternColor{0.55f, 0.58f, 0.68f, 1};  // seam and dots that show the spin
  // Optional skin: a front view of the ball, like its shop picture but without light,
  // laid on the sphere along the view axis: the front half shows it as drawn, the back
  // half mirrored, both meeting at the disc's rim. Read once per picture (its pixels are
  // taken to stay the same).
  std::shared_ptr<Texture> pattern;
  float patternRadius = 58.0f / 128.0f;  // the skin's disc radius, as a fraction of its width
  std::array<PaintSlot, 3> paint;
  Vec3 lightDirection{-0.45f, 0.55f, 0.7f};  // towards the light; z towards the viewer
  Color tint = Color::White();               // multiplies the result (alpha fades the ball)
  bool super = false;
  Color superColor{1.0f, 0.85f, 0.3f, 1};
  bool useNodeRotation = true;
  Quat rotation = QuatIdentity();  // when useNodeRotation is off

  // Material-style access: "_Color_1".."_Color_3" and "_Color_1_power".."_Color_3_power".
  // False for an unknown name.
  bool SetMaterialColor(std::string_view name, const Color& c);
  bool SetMaterialFloat(std::string_view name, float value);
  Color GetMaterialColor(std::string_view name) const;
  float GetMaterialFloat(std::string_view name) const;

  // The rotation the pattern is drawn with this frame.
  Quat SurfaceRotation() const;
  // The current picture (rebuilt if needed); for tests and tools.
  const Texture& Picture();
  // How many times the picture has been computed (it is only when its look or its
  // rotation, to about half a pixel, changed).
  int rebuildCount() const { return rebuilds_; }

  // Template fields: order, diameter, resolution, baseColor, patternColor, tint.
  void ReadFields(FieldReader& f) override;
  bool IsVisible() const override;
  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2& min, Vec2& max) const override;

 private:
  void Rebuild();
  float DrawnDiameter() const;
  struct PixelGeom {
    Vec3 n{0, 0, 1};  // surface normal seen from the camera
    float r = 0;      // distance from the centre, in radii
    float shade = 0, spec = 0, coverage = 0, halo = 0;
  };
  // The skin, premultiplied and halved until about one texel falls on one pixel.
  struct SkinCache {
    std::shared_ptr<Texture> source;  // held, so a new skin never takes an old one's address
    int sourceWidth = 0, sourceHeight = 0;
    float patternRadius = 0;
    int outRadius = 0;  // the ball's radius in view pixels it was made for
    int width = 0, height = 0;
    float radius = 0;         // disc radius in texels
    std::vector<float> rgba;  // premultiplied, 0..1
  };
  void PrepareSkin(const std::shared_ptr<Texture>& skin, int outRadius);
  Color SampleSkin(const Vec3& local) const;
  std::vector<PixelGeom> geom_;
  SkinCache skin_;
  std::array<float, 5> geomKey_{};
  std::shared_ptr<Texture> texture_;
  std::array<float, 32> key_{};
  bool built_ = false;
  int rebuilds_ = 0;
};

}  // namespace engine
