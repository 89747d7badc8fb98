#pragma once
// An orthographic camera looking down the z axis at the table. Its node gives the
// position (and a roll about z); orthographicSize is half the visible height in world
// units. With fit on, the size is chosen every frame so that a design rect of the
// world stays wholly visible at any screen aspect.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// An axis-aligned rect of the world: centre and full size, y up.
struct WorldRect {
  Vec2 center{0, 0};
  Vec2 size{0, 0};
};

// World-to-pixel mapping of one view: pixel = m * world + t (y down in pixels).
struct ViewTransform {
  float a = 1, b = 0, c = 0, d = 1;  // | a c |
  float tx = 0, ty = 0;              // | b d |
  Vec2 Apply(Vec2 w) const { return {a * w.x + c * w.y + tx, b * w.x + d * w.y + ty}; }
  // Pixels per world unit along the view's vertical.
  float scale = 1;
};

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  // Among several cameras without the "MainCamera" tag, the lowest depth is main.
  int depth = 0;
  // When set, orthographicSize follows the rect (see Fit).
  std::optional<WorldRect> fitRect;

  void OnEnable() override;
  void OnDisable() override;

  // The camera the world is drawn with: active cameras tagged "MainCamera" first,
  // else the lowest depth among active cameras; null when there is none.
  static Camera* Main(World& world);

  // The smallest orthographic size that shows the whole rect from a camera at
  // cameraPos with this aspect (width / height).
  static float FitSize(const WorldRect& rect, Vec2 cameraPos, float aspect);
  // Applies fitRect for the aspect (no-op without one).
  void ApplyFit(float aspect);

  // Mapping for a viewport of width × height pixels.
  ViewTransform View(int width, int height) const;
  Vec2 WorldToScreen(Vec3 world, int width, int height) const;
  Vec3 ScreenToWorld(Vec2 pixel, int width, int height) const;
  // The world rect visible in a viewport of width × height pixels (ignores roll).
  WorldRect VisibleRect(int width, int height) const;

 private:
  friend class RenderService;
  int listIndex_ = -1;
};

}  // namespace engine
