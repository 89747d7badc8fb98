#include "engine/render/RenderService.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstdio>
#include <cstdlib>
#include <cmath>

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
// outermost first, then its own; the path's steps are depth entries of sortPaths_ from
// path on (kept apart, so the items a frame sorts stay small).
struct RenderService::SortItem {
  RendererComponent* renderer;
  std::uint32_t path;
  int depth;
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

// One range's layer picture: a target the size of the output holding the settled
// renderers drawn in order (premultiplied), which tiles of it hold anything, and the
// renderers it holds with their look keys.
struct RenderService::LayerBake {
  static constexpr int kTile = 64;
  Renderer* owner = nullptr;
  std::uint64_t ownerSerial = 0;
  SDL_Texture* target = nullptr;
  int w = 0, h = 0;
  ViewTransform view;
  std::vector<std::pair<const RendererComponent*, std::uint64_t>> held;
  std::vector<PixelRect> heldBounds;  // per held renderer: the pixels it may have touched
  int tilesX = 0, tilesY = 0;
  std::vector<char> tiles;
  // Starts with a renderer that covers the whole target in opaque colour: the picture
  // is opaque and goes on screen in one quad without blending.
  bool opaque = false;

  void Release() {
    if (target && Renderer::IsLive(ownerSerial)) {
      Renderer::FlushUsersOf(target);
      SDL_DestroyTexture(target);
    }
    target = nullptr;
    owner = nullptr;
    ownerSerial = 0;
    held.clear();
    heldBounds.clear();
  }
  void MarkTiles(const PixelRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    const int x0 = std::max(0, r.x / kTile), y0 = std::max(0, r.y / kTile);
    const int x1 = std::min(tilesX - 1, (r.x + r.w - 1) / kTile), y1 = std::min(tilesY - 1, (r.y + r.h - 1) / kTile);
    for (int ty = y0; ty <= y1; ++ty)
      for (int tx = x0; tx <= x1; ++tx) tiles[static_cast<std::size_t>(ty) * tilesX + tx] = 1;
  }
  ~LayerBake() { Release(); }
};

namespace {
bool SameView(const ViewTransform& a, const ViewTransform& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// The pixels of a w × h target a renderer may touch: its bounds in view, with a margin
// for edge smoothing and filtering (all of the target when it cannot say).
PixelRect TouchedPixels(const RendererComponent& r, const DrawContext& ctx, int w, int h) {
  Vec2 bmin, bmax;
  if (!r.WorldBounds(bmin, bmax)) return {0, 0, w, h};
  const Vec2 c[4] = {ctx.view.Apply(bmin), ctx.view.Apply(bmax), ctx.view.Apply({bmin.x, bmax.y}),
                     ctx.view.Apply({bmax.x, bmin.y})};
  float px0 = c[0].x, px1 = c[0].x, py0 = c[0].y, py1 = c[0].y;
  for (const Vec2& p : c) {
    px0 = std::min(px0, p.x), px1 = std::max(px1, p.x);
    py0 = std::min(py0, p.y), py1 = std::max(py1, p.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(px0 - 2))),
            y0 = std::max(0, static_cast<int>(std::floor(py0 - 2)));
  const int x1 = std::min(w, static_cast<int>(std::ceil(px1 + 2))),
            y1 = std::min(h, static_cast<int>(std::ceil(py1 + 2)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

bool RenderService::RedrawBakeChanges(Renderer& renderer, LayerBake& bake, DrawContext& ctx) {
  // Which renderers left the picture and which came in (or drew otherwise): outside
  // their pixels the picture holds the same renderers in the same order.
  using Entry = std::pair<const RendererComponent*, std::uint64_t>;
  std::vector<Entry> before = bake.held, after;
  after.reserve(members_.size());
  for (std::size_t i : members_) after.push_back({drawOrder_[i], keys_[i]});
  if (before.empty() || after.empty() || before.front() != after.front()) return false;  // the bottom one changed
  std::sort(before.begin(), before.end());
  std::vector<Entry> sortedAfter = after;
  std::sort(sortedAfter.begin(), sortedAfter.end());
  std::vector<PixelRect> changed;
  for (std::size_t k = 0; k < bake.held.size(); ++k)
    if (!std::binary_search(sortedAfter.begin(), sortedAfter.end(), bake.held[k]))
      changed.push_back(bake.heldBounds[k]);
  std::vector<PixelRect> bounds(members_.size());
  std::size_t m = 0;
  for (; m < members_.size(); ++m) {
    bounds[m] = TouchedPixels(*drawOrder_[members_[m]], ctx, bake.w, bake.h);
    if (!std::binary_search(before.begin(), before.end(), after[m])) changed.push_back(bounds[m]);
  }
  // The renderers in both must keep their order (they do while their looks hold).
  m = 0;
  for (const Entry& e : bake.held) {
    if (!std::binary_search(sortedAfter.begin(), sortedAfter.end(), e)) continue;
    while (m < after.size() && !std::binary_search(before.begin(), before.end(), after[m])) ++m;
    if (m == after.size() || after[m] != e) return false;
    ++m;
  }
  // Many or large changes: drawn all over again.
  long long area = 0;
  for (const PixelRect& r : changed) area += static_cast<long long>(r.w) * r.h;
  if (changed.size() > 16 || area * 2 > static_cast<long long>(bake.w) * bake.h) return false;
  renderer.PushTarget(bake.target);
  for (const PixelRect& r : changed) {
    if (r.w <= 0 || r.h <= 0) continue;
    renderer.PushClipRect(r);
    renderer.ClearRect(r, Color::Clear());
    for (m = 0; m < members_.size(); ++m) {
      if (!Overlap(bounds[m], r)) continue;
      renderer.SetBlendMode(BlendMode::Alpha);
      drawOrder_[members_[m]]->Draw(ctx);
    }
    renderer.PopClipRect();
  }
  renderer.SetBlendMode(BlendMode::Alpha);
  renderer.PopTarget();
  bake.held = std::move(after);
  bake.heldBounds = std::move(bounds);
  std::fill(bake.tiles.begin(), bake.tiles.end(), 0);
  for (const PixelRect& r : bake.heldBounds) bake.MarkTiles(r);
  return true;
}

void RenderService::DropBakes() { bakes_.clear(); }

void RenderService::PrepareBakes(DrawContext& ctx) {
  const std::size_t n = drawOrder_.size();
  bakeAt_.assign(n, -1);
  bakedHere_.assign(n, 0);
  bakeOf_.assign(n, -1);
  lastBaked_ = 0;
  Renderer& renderer = ctx.renderer;
  if (bakedOrderRanges.empty() || renderer.isSoftware()) {
    DropBakes();
    return;
  }
  // How long each renderer has drawn the same.
  keys_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    RendererComponent* r = drawOrder_[i];
    std::uint64_t key = 0;
    if (!r->LookKey(key)) {
      r->sameLookFrames_ = -1;
      continue;
    }
    r->sameLookFrames_ = r->sameLookFrames_ >= 0 && r->lastLookKey_ == key ? r->sameLookFrames_ + 1 : 0;
    r->lastLookKey_ = key;
    keys_[i] = key;
  }
  const auto& keys = keys_;
  auto settledAt = [this](std::size_t i) { return drawOrder_[i]->sameLookFrames_ >= kSettleFrames; };

  if (bakes_.size() != bakedOrderRanges.size()) {
    bakes_.clear();
    for (std::size_t b = 0; b < bakedOrderRanges.size(); ++b) bakes_.push_back(std::make_unique<LayerBake>());
  }
  for (std::size_t b = 0; b < bakedOrderRanges.size(); ++b) {
    // Plain names, not a structured binding: the browser build's compiler cannot
    // capture those in the lambda below.
    const int lo = bakedOrderRanges[b].first;
    const int hi = bakedOrderRanges[b].second;
    LayerBake& bake = *bakes_[b];
    auto inRange = [&](std::size_t i) {
      return drawDepth_[i] == 1 && drawOrder_[i]->sortingOrder >= lo && drawOrder_[i]->sortingOrder <= hi;
    };
    std::size_t start = 0;
    while (start < n && !inRange(start)) ++start;
    // The settled renderers of the range, in order. One still changing stays live, drawn
    // after the picture, as long as nothing taken after it overlaps it (the start
    // point's pulse between a table's background and its cells).
    members_.clear();
    live_.clear();
    for (std::size_t i = start; i < n && inRange(i); ++i) {
      // Bounds only matter once something stays live, or for what does.
      const bool settled = settledAt(i);
      Vec2 bmin, bmax;
      const bool bounded = (!settled || !live_.empty()) && drawOrder_[i]->WorldBounds(bmin, bmax);
      bool overlaps = !bounded && !live_.empty();
      for (std::size_t k = 0; k < live_.size() && !overlaps; ++k)
        overlaps = !(bmax.x < live_[k].first.x || bmin.x > live_[k].second.x || bmax.y < live_[k].first.y ||
                     bmin.y > live_[k].second.y);
      if (overlaps) break;
      if (settled) {
        members_.push_back(i);
      } else {
        if (!bounded) break;
        live_.push_back({bmin, bmax});
      }
    }
    if (members_.empty()) {
      bake.held.clear();
      continue;
    }
    // Still the same picture, with more appended? Otherwise start it again.
    bool keep = bake.target && bake.owner == &renderer && bake.ownerSerial == renderer.serial() &&
                bake.w == ctx.width && bake.h == ctx.height && SameView(bake.view, ctx.view) &&
                bake.held.size() <= members_.size();
    for (std::size_t k = 0; keep && k < bake.held.size(); ++k)
      keep = bake.held[k].first == drawOrder_[members_[k]] && bake.held[k].second == keys[members_[k]];
    // The same picture with a few renderers changed: redrawn where they are.
    if (!keep && bake.target && bake.owner == &renderer && bake.ownerSerial == renderer.serial() &&
        bake.w == ctx.width && bake.h == ctx.height && SameView(bake.view, ctx.view) &&
        RedrawBakeChanges(renderer, bake, ctx))
      keep = true;
    if (!keep) {
      if (!bake.target || bake.owner != &renderer || bake.ownerSerial != renderer.serial() || bake.w != ctx.width ||
          bake.h != ctx.height) {
        bake.Release();
        bake.target = renderer.CreateTargetTexture(ctx.width, ctx.height);
        if (!bake.target) continue;  // drawn live then
        bake.owner = &renderer;
        bake.ownerSerial = renderer.serial();
        bake.w = ctx.width;
        bake.h = ctx.height;
      }
      bake.view = ctx.view;
      bake.held.clear();
      bake.heldBounds.clear();
      bake.tilesX = (bake.w + LayerBake::kTile - 1) / LayerBake::kTile;
      bake.tilesY = (bake.h + LayerBake::kTile - 1) / LayerBake::kTile;
      bake.tiles.assign(static_cast<std::size_t>(bake.tilesX) * bake.tilesY, 0);
      renderer.PushTarget(bake.target);
      renderer.Clear(Color::Clear());
      renderer.PopTarget();
    }
    if (bake.held.size() < members_.size()) {
      renderer.PushTarget(bake.target);
      for (std::size_t m = bake.held.size(); m < members_.size(); ++m) {
        const std::size_t i = members_[m];
        RendererComponent* r = drawOrder_[i];
        if (bake.held.empty()) bake.opaque = r->CoversTargetOpaque(ctx);
        renderer.SetBlendMode(BlendMode::Alpha);
        r->Draw(ctx);
        bake.held.push_back({r, keys[i]});
        // Mark the tiles it may have touched.
        bake.heldBounds.push_back(TouchedPixels(*r, ctx, bake.w, bake.h));
        bake.MarkTiles(bake.heldBounds.back());
      }
      renderer.SetBlendMode(BlendMode::Alpha);
      renderer.PopTarget();
    }
    bakeAt_[start] = static_cast<int>(b);
    for (std::size_t i : members_) {
      bakedHere_[i] = 1;
      bakeOf_[i] = static_cast<int>(b);
    }
    lastBaked_ += static_cast<int>(members_.size());
  }
}

void RenderService::DrawBake(Renderer& renderer, LayerBake& bake, std::size_t at, DrawContext& ctx) {
  renderer.SetNearestSampling(true);
  if (bake.opaque) {
    // All of it but the tiles that what is drawn later covers in opaque colour anyway
    // (a table's frame over its background).
    const int T = LayerBake::kTile;
    solidRects_.clear();
    for (std::size_t i = at; i < drawOrder_.size(); ++i)
      if (bakeOf_[i] != bakeAt_[at]) drawOrder_[i]->AddSolidRects(ctx, solidRects_);
    hidden_.assign(static_cast<std::size_t>(bake.tilesX) * bake.tilesY, 0);
    if (!solidRects_.empty()) {
      // Their cover on a grid of small cells (rects of neighbouring blocks meet at any
      // fraction of a pixel, so only together do they cover a tile), then the tiles
      // whose cells are all covered.
      constexpr int C = 8;
      static_assert(LayerBake::kTile % C == 0);
      const int cx = (bake.w + C - 1) / C, cy = (bake.h + C - 1) / C;
      covered_.assign(static_cast<std::size_t>(cx) * cy, 0);
      for (const auto& r : solidRects_) {
        // A cell counts when the rect holds the centres of all its pixels (a quarter
        // pixel of slack for rounding).
        constexpr float kSlack = 0.25f;
        const int x0 = std::max(0, static_cast<int>(std::ceil((r[0] - kSlack) / C)));
        const int y0 = std::max(0, static_cast<int>(std::ceil((r[1] - kSlack) / C)));
        const int x1 = std::min(cx, static_cast<int>(std::floor((r[2] + kSlack) / C)));
        const int y1 = std::min(cy, static_cast<int>(std::floor((r[3] + kSlack) / C)));
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) covered_[static_cast<std::size_t>(y) * cx + x] = 1;
      }
      constexpr int K = LayerBake::kTile / C;
      for (int ty = 0; ty < bake.tilesY; ++ty)
        for (int tx = 0; tx < bake.tilesX; ++tx) {
          if ((tx + 1) * T > bake.w || (ty + 1) * T > bake.h) continue;  // a part tile at the edge stays
          bool all = true;
          for (int y = ty * K; y < (ty + 1) * K && all; ++y)
            for (int x = tx * K; x < (tx + 1) * K && all; ++x)
              all = covered_[static_cast<std::size_t>(y) * cx + x] != 0;
          hidden_[static_cast<std::size_t>(ty) * bake.tilesX + tx] = all;
        }
    }
    renderer.SetBlendMode(BlendMode::None);
    for (int ty = 0; ty < bake.tilesY; ++ty) {
      int tx = 0;
      while (tx < bake.tilesX) {
        if (hidden_[static_cast<std::size_t>(ty) * bake.tilesX + tx]) {
          ++tx;
          continue;
        }
        const int from = tx;
        while (tx < bake.tilesX && !hidden_[static_cast<std::size_t>(ty) * bake.tilesX + tx]) ++tx;
        const int x0 = from * T, x1 = std::min(bake.w, tx * T);
        const int y0 = ty * T, y1 = std::min(bake.h, (ty + 1) * T);
        const float fx0 = static_cast<float>(x0), fx1 = static_cast<float>(x1);
        const float fy0 = static_cast<float>(y0), fy1 = static_cast<float>(y1);
        renderer.DrawQuad(bake.target, bake.w, bake.h, PixelRect{x0, y0, x1 - x0, y1 - y0},
                          {Vec2(fx0, fy0), Vec2(fx1, fy0), Vec2(fx1, fy1), Vec2(fx0, fy1)}, Color::White());
      }
    }
    renderer.SetNearestSampling(false);
    renderer.SetBlendMode(BlendMode::Alpha);
    return;
  }
  // The picture's touched tiles, texel for pixel, as runs along each row of tiles.
  renderer.SetBlendMode(BlendMode::Premultiplied);
  const int T = LayerBake::kTile;
  for (int ty = 0; ty < bake.tilesY; ++ty) {
    int tx = 0;
    while (tx < bake.tilesX) {
      if (!bake.tiles[static_cast<std::size_t>(ty) * bake.tilesX + tx]) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < bake.tilesX && bake.tiles[static_cast<std::size_t>(ty) * bake.tilesX + tx]) ++tx;
      const int x0 = from * T, x1 = std::min(bake.w, tx * T);
      const int y0 = ty * T, y1 = std::min(bake.h, (ty + 1) * T);
      const PixelRect src{x0, y0, x1 - x0, y1 - y0};
      const QuadCorners q = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
      renderer.DrawQuad(bake.target, bake.w, bake.h, src, q, Color::White());
    }
  }
  renderer.SetNearestSampling(false);
  renderer.SetBlendMode(BlendMode::Alpha);
}

RenderService::~RenderService() {
  DropBakes();
  // Components outliving the service must not reach back into it.
  for (RendererComponent* r : renderers_) r->listIndex_ = -1;
  for (SortingGroup* g : groups_) g->listIndex_ = -1;
  for (SpriteMask* m : masks_) m->listIndex_ = -1;
  for (Camera* c : cameras_) c->listIndex_ = -1;
}

RenderService::LayerId RenderService::AddLayer(int order, std::function<void(Renderer&)> draw) {
  const LayerId id = nextId_++;
  Layer layer{id, order, std::move(draw)};
  auto it = std::upper_bound(layers_.begin(), layers_.end(), order, [](int o, const Layer& l) { return o < l.order; });
  layers_.insert(it, std::move(layer));
  return id;
}

void RenderService::RemoveLayer(LayerId id) {
  std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void RenderService::OnRender(World&) { DrawFrame(); }

void RenderService::SetRenderer(Renderer* renderer) {
  if (renderer != renderer_) DropBakes();
  renderer_ = renderer;
}

void RenderService::ForgetRenderer() {
  for (auto& bake : bakes_) (void)bake.release();  // left to the process's end, never destroyed
  bakes_.clear();
  renderer_ = nullptr;
}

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
void RenderService::Remove(RendererComponent* r) {
  RemoveFrom(renderers_, r);
  orderDirty_ = true;
}
void RenderService::Add(SortingGroup* g) { AddTo(groups_, g); }
void RenderService::Remove(SortingGroup* g) {
  RemoveFrom(groups_, g);
  orderDirty_ = true;
}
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
  sortPaths_.clear();
  for (RendererComponent* r : renderers_) {
    if (!r->IsActiveAndEnabled() || !r->IsVisible()) continue;
    SortItem item;
    item.renderer = r;
    item.path = static_cast<std::uint32_t>(sortPaths_.size());
    std::array<SortingGroup*, kMaxGroupDepth> chain{};
    int n = 0;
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
    for (int i = 0; i < n; ++i) sortPaths_.emplace_back(chain[i]->sortingOrder, chain[i]->InstanceId());
    sortPaths_.emplace_back(r->sortingOrder, r->InstanceId());
    item.depth = n + 1;
    r->orderPass_ = orderPass_ + 1;
    r->orderItem_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
  }
  ++orderPass_;
  // Sorted by index: an item is large, and thousands of paint strokes move a lot.
  // Creation ids make the order total, so it is the same as sorting the items.
  auto before = [this](std::uint32_t ia, std::uint32_t ib) {
    const SortItem& a = items_[ia];
    const SortItem& b = items_[ib];
    const auto* pa = &sortPaths_[a.path];
    const auto* pb = &sortPaths_[b.path];
    const int d = std::min(a.depth, b.depth);
    for (int i = 0; i < d; ++i)
      if (pa[i] != pb[i]) return pa[i] < pb[i];
    return a.depth < b.depth;
  };
  // Most frames draw what the last one drew in the same order, plus a few new paint
  // strokes: start from last frame's order, and sort everything only when that is no
  // longer in order.
  bool reused = false;
  if (!orderDirty_) {
    sortedIndex_.clear();
    for (RendererComponent* r : drawOrder_)
      if (r->orderPass_ == orderPass_) sortedIndex_.push_back(r->orderItem_);
    reused = std::is_sorted(sortedIndex_.begin(), sortedIndex_.end(), before);
    if (reused && sortedIndex_.size() < items_.size()) {
      placed_.assign(items_.size(), 0);
      for (std::uint32_t i : sortedIndex_) placed_[i] = 1;
      newItems_.clear();
      for (std::uint32_t i = 0; i < items_.size(); ++i)
        if (!placed_[i]) newItems_.push_back(i);
      std::sort(newItems_.begin(), newItems_.end(), before);
      const std::size_t mid = sortedIndex_.size();
      sortedIndex_.insert(sortedIndex_.end(), newItems_.begin(), newItems_.end());
      std::inplace_merge(sortedIndex_.begin(), sortedIndex_.begin() + static_cast<std::ptrdiff_t>(mid),
                         sortedIndex_.end(), before);
    }
  }
  if (!reused) {
    sortedIndex_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) sortedIndex_[i] = static_cast<std::uint32_t>(i);
    std::sort(sortedIndex_.begin(), sortedIndex_.end(), before);
  }
  orderDirty_ = false;
  drawOrder_.clear();
  drawDepth_.clear();
  for (std::uint32_t i : sortedIndex_) {
    drawOrder_.push_back(items_[i].renderer);
    drawDepth_.push_back(items_[i].depth);
  }
}

void RenderService::DrawWorld(Renderer& renderer, Camera& camera) {
  const int w = renderer.width(), h = renderer.height();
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
  PrepareBakes(ctx);
  for (std::size_t i = 0; i < drawOrder_.size(); ++i) {
    RendererComponent* r = drawOrder_[i];
    if (bakeAt_[i] >= 0) DrawBake(renderer, *bakes_[bakeAt_[i]], i, ctx);
    if (bakedHere_[i]) continue;
    if (cullOutsideView) {
      Vec2 bmin, bmax;
      if (r->WorldBounds(bmin, bmax) && (bmax.x < vmin.x || bmin.x > vmax.x || bmax.y < vmin.y || bmin.y > vmax.y))
        continue;
    }
    r->Draw(ctx);
  }
  renderer.SetBlendMode(BlendMode::Alpha);
  renderer.Flush();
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
