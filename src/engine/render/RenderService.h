#pragma once
// The world's drawing service. The app creates a Renderer and hands it over with
// SetRenderer; then every frame OnRender draws: BeginFrame (clear with the main
// camera's background), the layers in ascending order — the world as seen by the main
// camera is the layer at order 0, UI canvases add their own layers above it — and
// Present. Without a renderer it does nothing, so logic-only tests need no display.
//
// It also keeps the draw lists: every active and enabled RendererComponent, SortingGroup
// and SpriteMask of the world puts itself here.
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Renderer;
class World;
class Camera;
class RendererComponent;
class SortingGroup;
class SpriteMask;

class RenderService : public WorldService {
 public:
  explicit RenderService(World& world);
  ~RenderService() override;

  // Draws run last among the services' render hooks.
  int order() const override { return 1000; }

  // Not owned; null turns drawing off. The renderer must outlive its use here.
  void SetRenderer(Renderer* renderer);
  Renderer* renderer() const { return renderer_; }
  // Turns drawing off without releasing the pictures baked on the renderer: for a forked
  // copy of the process, which must never call into the graphics driver.
  void ForgetRenderer();

  using LayerId = int;
  static constexpr int kWorldLayerOrder = 0;
  // Adds a drawing step at an order (equal orders run in the order added).
  LayerId AddLayer(int order, std::function<void(Renderer&)> draw);
  void RemoveLayer(LayerId id);

  // Background when there is no main camera.
  Color fallbackBackground = Color::Black();
  // Off: OnRender draws but does not present (the app presents itself).
  bool presentOnRender = true;
  // Skip renderers whose bounds lie outside the view.
  bool cullOutsideView = true;
  // Renderers whose drawing order lies in one of these ranges (both ends included) are
  // baked into one layer picture per range once they have drawn the same for
  // kSettleFrames frames, and the picture is drawn in their place. Newer paint takes
  // higher orders, so what has settled is the front of a range; a stroke still growing
  // stays live above it. A range whose first renderer covers the view opaquely (the
  // table's background under its static layers) is one opaque picture. Only renderers
  // outside sorting groups, with plain alpha blending; not on the software renderer.
  std::vector<std::pair<int, int>> bakedOrderRanges;
  static constexpr int kSettleFrames = 20;
  // Renderers drawn from layer pictures in the last DrawWorld (tests and benchmarks).
  int lastBakedCount() const { return lastBaked_; }

  // Draws one whole frame now (what OnRender does).
  void DrawFrame();
  void OnRender(World& world) override;

  // Draws the world as the camera sees it into the renderer's current target, fitting
  // the camera to the target's aspect first. No clear.
  void DrawWorld(Renderer& renderer, Camera& camera);

  // Draw lists (maintained by the components themselves).
  void Add(RendererComponent* r);
  void Remove(RendererComponent* r);
  void Add(SortingGroup* g);
  void Remove(SortingGroup* g);
  void Add(SpriteMask* m);
  void Remove(SpriteMask* m);
  void Add(Camera* c);
  void Remove(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<SpriteMask*>& MasksOf(int groupId) const;
  std::size_t rendererCount() const { return renderers_.size(); }

  // Renderers in drawing order as of the last DrawWorld (tests and tools).
  const std::vector<RendererComponent*>& lastDrawOrder() const { return drawOrder_; }

 private:
  struct Layer {
    LayerId id;
    int order;
    std::function<void(Renderer&)> draw;
  };
  void BuildDrawOrder();
  struct LayerBake;
  void PrepareBakes(DrawContext& ctx);
  void DrawBake(Renderer& renderer, LayerBake& bake, std::size_t at, DrawContext& ctx);
  // Brings a layer picture up to this frame's settled renderers by drawing it again only
  // where renderers left it, came in or changed; false when that would not save much.
  bool RedrawBakeChanges(Renderer& renderer, LayerBake& bake, DrawContext& ctx);
  void DropBakes();
  template <typename T>
  static void AddTo(std::vector<T*>& list, T* item);
  template <typename T>
  static void RemoveFrom(std::vector<T*>& list, T* item);

  World* world_;
  Renderer* renderer_ = nullptr;
  std::vector<Layer> layers_;
  LayerId nextId_ = 1;

  std::vector<RendererComponent*> renderers_;
  std::vector<SortingGroup*> groups_;
  std::vector<SpriteMask*> masks_;
  std::vector<Camera*> cameras_;
  mutable std::unordered_map<int, std::vector<SpriteMask*>> masksByGroup_;
  mutable bool masksDirty_ = true;

  // Reused every frame.
  struct SortItem;
  std::vector<SortItem> items_;
  std::vector<std::pair<int, std::uint64_t>> sortPaths_;
  std::vector<std::uint32_t> sortedIndex_;
  // Last frame's order is the start of this one's while no renderer or group has left
  // the lists since (so every renderer in drawOrder_ still exists).
  bool orderDirty_ = true;
  std::uint64_t orderPass_ = 0;
  std::vector<std::uint32_t> newItems_;
  std::vector<char> placed_;
  std::vector<RendererComponent*> drawOrder_;
  std::vector<int> drawDepth_;  // per draw position: how many groups enclose it, plus one
  std::vector<SDL_Vertex> scratch_;

  // Layer pictures and how long each renderer has drawn the same.
  std::vector<std::unique_ptr<LayerBake>> bakes_;
  std::vector<std::uint64_t> keys_;          // per draw position: its look key this frame
  std::vector<int> bakeAt_;                  // per draw position: the bake drawn there, or -1
  std::vector<char> bakedHere_;              // per draw position: drawn from a bake
  std::vector<int> bakeOf_;                  // per draw position: the bake holding it, or -1
  std::vector<std::size_t> members_;         // a range's renderers taken into its bake
  std::vector<std::pair<Vec2, Vec2>> live_;  // bounds of those of the range left live
  std::vector<std::array<float, 4>> solidRects_;
  std::vector<char> hidden_;  // per tile of an opaque picture: covered by what comes later
  std::vector<char> covered_;
  int lastBaked_ = 0;
};

}  // namespace engine
