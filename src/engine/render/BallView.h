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

  float diameter = 1;  // world units, times the node's x scale
  int resolution = 96;  // texture side in pixels (clamped 16..256)
  Color baseColor{0.92f, 0.92f, 0.95f, 1};
  Color patternColor{0.55f, 0.58f, 0.68f, 1};  // seam and dots that show the spin
  // Optional skin: a picture wrapped around the sphere by longitude and latitude.
  std::shared_ptr<Texture> pattern;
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
  std::vector<PixelGeom> geom_;
  std::array<float, 5> geomKey_{};
  std::shared_ptr<Texture> texture_;
  std::array<float, 32> key_{};
  bool built_ = false;
};

}  // namespace engine
