#pragma once
// A surface the UI is drawn on. A root canvas (one with no canvas above it) covers the
// whole screen: in overlay mode one world unit of its nodes is one screen pixel (y up,
// origin at the lower-left corner); in camera mode it is laid over what a world camera
// sees, so its nodes share world coordinates with the table. Its RectTransform is
// driven: the canvas rect is the screen size divided by the scale factor (from a
// CanvasScaler on the same node, 1 without one).
//
// Canvases are drawn after the world in ascending sortingOrder (ties: the order in
// which they were enabled, a nested canvas after its parent). A nested canvas draws
// its part of the tree with its own sortingOrder, or with its parent's when
// overrideSorting is off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = true;
  // Camera mode: the camera to follow (null: the world's main camera; with no camera
  // at all the canvas falls back to overlay placement).
  Ref<Camera> worldCamera;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The order this canvas's part of the tree is drawn with.
  int EffectiveSortingOrder() const;

  // Screen pixels per canvas unit (root canvas's scaler).
  float scaleFactor() const;
  // Size of the root canvas in canvas units.
  Vec2 size() const;

  // Mapping between world points and screen pixels (top-left origin, y down) that
  // this canvas's nodes use. A point maps along the view axis (z is ignored).
  Vec2 WorldToScreen(const Vec3& world) const;
  Vec2 ScreenToWorld(Vec2 pixel) const;
  // The same world-to-pixel mapping as a value, for mapping many points at once.
  struct ScreenMap {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(const Vec3& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  };
  ScreenMap ScreenMapping() const;

  // Places a root canvas's node over the screen (position, rotation, scale) and sets
  // its rect. The UI runs it before each layout pass.
  void UpdateRootPose();

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // Order in which canvases were enabled; ties in drawing order go by it.
  unsigned long long enableSerial() const { return enableSerial_; }

 private:
  struct View {
    bool camera = false;
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // pixel = M * world + t
    float pixelsPerUnit = 1;
    Vec2 centerWorld{0, 0};
    Quat roll = Quat(1, 0, 0, 0);
  };
  View CurrentView() const;

  unsigned long long enableSerial_ = 0;
};

}  // namespace engine
