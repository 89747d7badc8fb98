/*
 * Keeps the lists of a world's renderers, sorting groups, masks and cameras and turns them into
 * frames. DrawFrame clears, runs the layers in order and presents; the layer added by the
 * constructor calls DrawWorld, which fits the camera, has BuildDrawOrder sort the visible
 * renderers and draws those that pass the bounds test. Renderers, groups and masks enter and leave
 * through OnEnable and OnDisable, and every listed item stores its own position in listIndex_.
 * Masks are indexed by group on the first MasksOf call after masksDirty_ is set.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <array>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {
constexpr int kMaxGroupDepth = 8;  // deeper nesting keeps the outermost groups
// MasksOf returns a reference, so an unknown group needs a lasting empty list to refer to.
const std::vector<SpriteMask*> kNoMasks;

}  // namespace

// listIndex_ is both position and membership flag: a negative value means not listed, so adding an
// item twice changes nothing.
template <typename T>
void RenderService::AddTo(std::vector<T*>& list, T* item) {
  if (item->listIndex_ >= 0) return;
  item->listIndex_ = static_cast<int>(list.size());
  list.push_back(item);
}

// Moves the last item into the gap, which takes constant time but changes the order: removing B
// from [A, B, C, D] leaves [A, D, C] with D's index now 1. Code that needs a steady order must
// sort, as BuildDrawOrder and MasksOf do.
template <typename T>
void RenderService::RemoveFrom(std::vector<T*>& list, T* item) {
  const int index = item->listIndex_;
  item->listIndex_ = -1;
  // An index that does not lead back to this very item means it is not in this list, so no other
  // entry is touched.
  if (index < 0 || index >= static_cast<int>(list.size()) || list[index] != item) return;
  T* last = list.back();
  list.pop_back();
  if (last != item) {
    list[index] = last;
    last->listIndex_ = index;
  }
}

// One renderer with its sort path: (order, creation id) of each enclosing group,
// outermost first, then its own.
struct RenderService::SortItem {
  RendererComponent* renderer;
  int depth;
  std::array<std::pair<int, std::uint64_t>, kMaxGroupDepth + 1> path;
};

// A context without a service simply sees no masks.
const std::vector<SpriteMask*>& DrawContext::MasksOf(int groupId) const {
  return service ? service->MasksOf(groupId) : kNoMasks;
}

RenderService::RenderService(World& world) : world_(&world) {
  EnsureSpriteLoader();
  // The main camera is looked up on each draw, so a change of camera takes effect at once. Without
  // one this layer draws nothing and only the background shows.
  AddLayer(kWorldLayerOrder, [this](Renderer& r) {
    if (Camera* cam = Camera::Main(*world_)) DrawWorld(r, *cam);
  });
}

RenderService::~RenderService() {
  // Components outliving the service must not reach back into it.
  for (RendererComponent* r : renderers_) r->listIndex_ = -1;
  for (SortingGroup* g : groups_) g->listIndex_ = -1;
  for (SpriteMask* m : masks_) m->listIndex_ = -1;
  for (Camera* c : cameras_) c->listIndex_ = -1;
}

RenderService::LayerId RenderService::AddLayer(int order, std::function<void(Renderer&)> draw) {
  const LayerId id = nextId_++;
  Layer layer{id, order, std::move(draw)};
  // upper_bound lands after the last equal order: adding 5 to layers at 0, 5 and 10 puts the new
  // one third, just before the 10.
  auto it = std::upper_bound(layers_.begin(), layers_.end(), order,
                             [](int o, const Layer& l) { return o < l.order; });
  layers_.insert(it, std::move(layer));
  return id;
}

void RenderService::RemoveLayer(LayerId id) {
  std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void RenderService::OnRender(World&) { DrawFrame(); }

void RenderService::DrawFrame() {
  if (!renderer_) return;
  Camera* cam = Camera::Main(*world_);
  renderer_->BeginFrame(cam ? cam->backgroundColor : fallbackBackground);
  // A layer may remove layers while drawing: walk a copy of the ids.
  std::vector<LayerId> ids;
  ids.reserve(layers_.size());
  for (const Layer& l : layers_) ids.push_back(l.id);
  for (LayerId id : ids) {
    // Searched again by id, because an earlier layer may have removed this one or shifted its
    // position. A layer added during the frame is not in the copy and waits for the next frame.
    auto it = std::find_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return l.id == id; });
    if (it == layers_.end()) continue;
    auto draw = it->draw;  // the layer may remove itself
    // Gives each layer the same starting blend mode, whatever the one before it left set.
    renderer_->SetBlendMode(BlendMode::Alpha);
    draw(*renderer_);
  }
  renderer_->Flush();
  if (presentOnRender) renderer_->Present();
}

void RenderService::Add(RendererComponent* r) { AddTo(renderers_, r); }
void RenderService::Remove(RendererComponent* r) { RemoveFrom(renderers_, r); }
void RenderService::Add(SortingGroup* g) { AddTo(groups_, g); }
void RenderService::Remove(SortingGroup* g) { RemoveFrom(groups_, g); }
void RenderService::Add(SpriteMask* m) {
  AddTo(masks_, m);
  masksDirty_ = true;
}
void RenderService::Remove(SpriteMask* m) {
  RemoveFrom(masks_, m);
  masksDirty_ = true;
}

void RenderService::Add(Camera* c) { AddTo(cameras_, c); }
void RenderService::Remove(Camera* c) { RemoveFrom(cameras_, c); }

const std::vector<SpriteMask*>& RenderService::MasksOf(int groupId) const {
  if (masksDirty_) {
    // The lists are emptied rather than erased, so their storage is reused from frame to frame.
    for (auto& [id, list] : masksByGroup_) list.clear();
    std::vector<SpriteMask*> sorted = masks_;
    // RemoveFrom shuffles masks_, so sorting by id gives each group a steady order.
    std::sort(sorted.begin(), sorted.end(),
              [](SpriteMask* a, SpriteMask* b) { return a->InstanceId() < b->InstanceId(); });
    for (SpriteMask* m : sorted) masksByGroup_[m->groupId].push_back(m);
    masksDirty_ = false;
  }
  auto it = masksByGroup_.find(groupId);
  return it == masksByGroup_.end() ? kNoMasks : it->second;
}

void RenderService::BuildDrawOrder() {
  // Groups by node, for the walk up from each renderer.
  masksDirty_ = true;  // a mask's group id may have changed since the last frame
  std::unordered_map<const Node*, SortingGroup*> groupAt;
  for (SortingGroup* g : groups_)
    if (g->IsActiveAndEnabled()) groupAt[g->node()] = g;

  items_.clear();
  for (RendererComponent* r : renderers_) {
    if (!r->IsActiveAndEnabled() || !r->IsVisible()) continue;
    SortItem item;
    item.renderer = r;
    std::array<SortingGroup*, kMaxGroupDepth> chain{};
    int n = 0;
    // Without active groups the walk up the tree is skipped and the path is just the renderer's
    // own entry.
    if (!groupAt.empty()) {
      std::array<SortingGroup*, 64> all{};
      int count = 0;
      for (const Node* node = r->node(); node && count < 64; node = node->parent()) {
        auto it = groupAt.find(node);
        if (it != groupAt.end()) all[count++] = it->second;
      }
      // Outermost first; keep at most kMaxGroupDepth of the outer ones.
      for (int i = count - 1; i >= 0 && n < kMaxGroupDepth; --i) chain[n++] = all[i];
    }
    // A renderer of order 5 inside a group of order 2 and id 7 gets the path (2, 7), (5, own id)
    // and depth 2.
    for (int i = 0; i < n; ++i) item.path[i] = {chain[i]->sortingOrder, chain[i]->InstanceId()};
    item.path[n] = {r->sortingOrder, r->InstanceId()};
    item.depth = n + 1;
    items_.push_back(item);
  }
  // Paths compare entry by entry, order before id. Renderers of one group share its entry and so
  // stay together: a group of order 1 holding orders 0 and 100 lies wholly below an ungrouped
  // renderer of order 2. Equal orders fall back to the creation id.
  std::sort(items_.begin(), items_.end(), [](const SortItem& a, const SortItem& b) {
    const int d = std::min(a.depth, b.depth);
    for (int i = 0; i < d; ++i)
      if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
    return a.depth < b.depth;
  });
  drawOrder_.clear();
  for (const SortItem& it : items_) drawOrder_.push_back(it.renderer);
}

void RenderService::DrawWorld(Renderer& renderer, Camera& camera) {
  const int w = renderer.width(), h = renderer.height();
  // Nothing to draw into; this also keeps the aspect division below away from a zero height.
  if (w <= 0 || h <= 0) return;
  camera.ApplyFit(static_cast<float>(w) / static_cast<float>(h));
  BuildDrawOrder();
  DrawContext ctx{renderer, {}, nullptr, 0, 0, nullptr, {}};
  ctx.view = camera.View(w, h);
  ctx.camera = &camera;
  ctx.width = w;
  ctx.height = h;
  ctx.service = this;
  ctx.scratch.swap(scratch_);  // keep the scratch space between frames

  const WorldRect visible = camera.VisibleRect(w, h);
  // A rolled camera sees a little more than the upright rect: widen by the diagonal.
  const float half = 0.5f * std::sqrt(visible.size.x * visible.size.x + visible.size.y * visible.size.y);
  const Vec2 vmin = visible.center - Vec2(half, half), vmax = visible.center + Vec2(half, half);
  for (RendererComponent* r : drawOrder_) {
    if (cullOutsideView) {
      Vec2 bmin, bmax;
      // A renderer that reports no bounds is drawn regardless, and bounds that just touch the edge
      // count as visible.
      if (r->WorldBounds(bmin, bmax) &&
          (bmax.x < vmin.x || bmin.x > vmax.x || bmax.y < vmin.y || bmin.y > vmax.y))
        continue;
    }
    r->Draw(ctx);
  }
  // A component may leave another mode set; restore alpha and send the last batch before
  // returning.
  renderer.SetBlendMode(BlendMode::Alpha);
  renderer.Flush();
  // Hands the buffer back with whatever capacity it gained; left in ctx it would be freed on
  // return.
  ctx.scratch.swap(scratch_);
}

// Component registration.

void RendererComponent::OnEnable() { world().Service<RenderService>().Add(this); }
void RendererComponent::OnDisable() {
  // The service may already be gone when a component is disabled, hence a lookup that can give
  // null. Its destructor has then reset listIndex_.
  if (auto* s = world().FindService<RenderService>()) s->Remove(this);
}
void SortingGroup::OnEnable() { world().Service<RenderService>().Add(this); }
void SortingGroup::OnDisable() {
  if (auto* s = world().FindService<RenderService>()) s->Remove(this);
}
void SpriteMask::OnEnable() { world().Service<RenderService>().Add(this); }
void SpriteMask::OnDisable() {
  if (auto* s = world().FindService<RenderService>()) s->Remove(this);
}

}  // namespace engine
