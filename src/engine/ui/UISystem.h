#pragma once
// The world's UI: keeps the enabled canvases, lays them out (canvas placement, content
// size fitters, layout groups, rect positions) and draws them after the world through
// the render service, in canvas order and, within a canvas, in hierarchy order. It also
// answers which graphic is topmost under a screen point for the event system.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace engine {

class World;
class Canvas;
class Graphic;
class Node;
class Renderer;

class UISystem : public WorldService {
 public:
  // Drawing order of the UI among the render service's layers (the world is at 0).
  static constexpr int kRenderLayerOrder = 100;

  explicit UISystem(World& world);
  ~UISystem() override;

  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Places every canvas and lays out every rect under them.
  void UpdateLayout();
  // Without a renderer the layout is still brought up to date every frame (for hit tests
  // and positions read by logic) unless this is off; a raycast asked to lay out still does.
  bool layoutWithoutRenderer = true;

  // One graphic in drawing order, with what the groups above it add up to.
  struct DrawItem {
    Graphic* graphic;
    Canvas* canvas;  // the canvas whose part of the tree holds it
    float alpha;
    bool blocksRaycasts;
  };
  // Every active graphic of every canvas, first drawn first.
  std::vector<DrawItem> CollectDrawOrder() const;

  // The topmost graphic under a screen pixel that takes pointer hits (raycastTarget,
  // inside groups that block raycasts); null when the point is over no UI.
  // Without applyLayout the caller has just laid the UI out.
  Graphic* RaycastTop(Vec2 screenPixel, bool applyLayout = true);
  // Every graphic that takes a hit at the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 screenPixel, bool applyLayout = true);

  // Lays out and draws all canvases (the render layer calls it). The screen size
  // follows the renderer's output size first.
  void Draw(Renderer& renderer);

  // Lays out after the game's late update unless drawing will do it this frame.
  void OnLateUpdate(World&) override;
  void OnShutdown(World&) override;

 private:
  World& world_;
  std::vector<Canvas*> canvases_;
  int layerId_ = 0;
  bool hasLayer_ = false;
};

}  // namespace engine
