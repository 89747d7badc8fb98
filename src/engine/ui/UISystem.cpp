/*
 * Lays out the registered canvases and flattens their graphics into one ordered list that serves
 * both drawing and hit testing. UpdateLayout places each active root canvas and walks its nodes;
 * CollectDrawOrder walks them again, gives each nested canvas its own batch, then sorts and joins
 * the batches. Draw runs the two in that order from the render layer, and RaycastAll reads the
 * same list backwards, so what is drawn last is hit first. The list holds plain pointers and is
 * rebuilt for each use rather than kept.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

// Walks down with each parent's rect so no rect is worked out twice.
void LayoutNode(Node* n, const UIRect& parentRect) {
  // Returning here skips the children too, so nothing below an inactive node is laid out.
  if (!n->activeSelf() || n->IsDestroyPending()) return;
  UIRect own{};
  bool hasRect = false;
  for (const auto& c : n->components()) {
    Component* comp = c.get();
    if (!comp->enabled() || comp->IsDestroyPending()) continue;
    if (auto* rt = Node::ComponentAs<RectTransform>(comp)) {
      rt->ApplyIn(parentRect);
      hasRect = true;
    }
  }
  // Fitters and groups get passes of their own, so the order of components on the node does not
  // matter: the rect is applied, then fitted to its content, and only then do groups arrange the
  // children.
  for (const auto& c : n->components()) {
    Component* comp = c.get();
    if (!comp->enabled() || comp->IsDestroyPending()) continue;
    if (auto* f = Node::ComponentAs<ContentSizeFitter>(comp)) f->SetLayout();
  }
  for (const auto& c : n->components()) {
    Component* comp = c.get();
    if (!comp->enabled() || comp->IsDestroyPending()) continue;
    if (auto* g = Node::ComponentAs<LayoutGroup>(comp)) g->SetLayout();
  }
  // The rect is asked for again because a fitter may have resized it since ApplyIn. Without an
  // enabled RectTransform, own stays empty and the children are laid out against a zero-sized
  // rect.
  if (hasRect) own = n->GetComponent<RectTransform>()->RectIn(parentRect);
  for (std::size_t i = 0; i < n->childCount(); ++i) LayoutNode(n->child(i), own);
}

// The graphics of one canvas without those of canvases nested in it; index is the order of
// creation and settles equal sorting orders.
struct Batch {
  int order;
  std::size_t index;
  Canvas* canvas;
  std::vector<UISystem::DrawItem> items;
};

struct Collector {
  std::vector<Batch> batches;
  // The group state is passed by value, so what a node's groups change reaches its descendants but
  // not its siblings.
  void Walk(Node* n, std::size_t batch, CanvasGroup::State parent) {
    if (!n->activeSelf() || n->IsDestroyPending()) return;
    // A root canvas already has its batch when the walk starts; comparing with the batch's canvas
    // keeps it from getting a second one.
    if (Canvas* c = n->GetComponent<Canvas>(); c && batches[batch].canvas != c) {
      if (!c->enabled()) return;  // a switched-off nested canvas hides its part
      batches.push_back({c->EffectiveSortingOrder(), batches.size(), c, {}});
      batch = batches.size() - 1;
    }
    // The node's components walked in place: no lists made per node and frame.
    CanvasGroup::State s = parent;
    n->ForEachComponent<CanvasGroup>([&s](CanvasGroup* g) {
      if (!g->enabled()) return;
      // The reset comes before the group's own values are applied, so those still count. Alphas
      // multiply: 0.5 above and 0.4 here give 0.2.
      if (g->ignoreParentGroups) s = CanvasGroup::State{};
      s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    });
    // Taken after the push_back above and not used once the recursion starts, because a nested
    // canvas can grow the vector and move its batches.
    Batch& into = batches[batch];
    n->ForEachComponent<Graphic>([&](Graphic* gr) {
      // Added before the children are walked, so children draw over their parent. Fully
      // transparent graphics stay in the list, since they can still take pointer hits.
      if (gr->enabled()) into.items.push_back({gr, into.canvas, s.alpha, s.blocksRaycasts});
    });
    for (std::size_t i = 0; i < n->childCount(); ++i) Walk(n->child(i), batch, s);
  }
};

}  // namespace

UISystem::UISystem(World& world) : world_(world) {
  RegisterUIComponents();  // templates can name the UI components from here on
  world.Service<EventSystem>();
  RenderService& rs = world.Service<RenderService>();
  // The callback captures this, so the layer has to be removed before the object goes away;
  // OnShutdown does that.
  layerId_ = rs.AddLayer(kRenderLayerOrder, [this](Renderer& r) { Draw(r); });
  hasLayer_ = true;
}

UISystem::~UISystem() = default;

void UISystem::OnShutdown(World& world) {
  if (hasLayer_)
    if (RenderService* rs = world.FindService<RenderService>()) rs->RemoveLayer(layerId_);
  hasLayer_ = false;
}

void UISystem::RegisterCanvas(Canvas* c) {
  // A canvas is kept once, else it would be laid out and drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::UnregisterCanvas(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

void UISystem::UpdateLayout() {
  // Works on a copy, so a canvas registered or unregistered during layout does not invalidate the
  // loop.
  const std::vector<Canvas*> list = canvases_;
  for (Canvas* c : list) {
    // Nested canvases are skipped because LayoutNode reaches them from their root.
    if (!c->isRootCanvas() || !c->IsActiveAndEnabled()) continue;
    c->UpdateRootPose();
    LayoutNode(c->node(), UIRect{});
  }
}

std::vector<UISystem::DrawItem> UISystem::CollectDrawOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && c->IsActiveAndEnabled()) roots.push_back(c);
  // Sets the order in which batches are created: of two roots with equal sorting orders, the one
  // enabled earlier is drawn first.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->enableSerial() < b->enableSerial(); });
  Collector col;
  for (Canvas* root : roots) {
    col.batches.push_back({root->EffectiveSortingOrder(), col.batches.size(), root, {}});
    col.Walk(root->node(), col.batches.size() - 1, CanvasGroup::State{});
  }
  // With orders 0, 5 and 0 for batches 0, 1 and 2, the result is 0, 2, 1: a nested canvas can rise
  // above a later root.
  std::stable_sort(col.batches.begin(), col.batches.end(), [](const Batch& a, const Batch& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  std::vector<DrawItem> out;
  for (Batch& b : col.batches) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

void UISystem::OnLateUpdate(World& world) {
  RenderService* rs = world.FindService<RenderService>();
  // With a renderer present, Draw does the layout, and doing it here too would repeat the work.
  if ((!rs || !rs->renderer()) && layoutWithoutRenderer) UpdateLayout();
}

std::vector<Graphic*> UISystem::RaycastAll(Vec2 px, bool applyLayout) {
  if (applyLayout) UpdateLayout();
  const auto items = CollectDrawOrder();
  std::vector<Graphic*> hits;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    Vec2 local;
    // The layout was brought up to date once at the top, so it is not repeated for each graphic.
    if (!it->graphic->rectTransform()->ScreenPointToLocalPoint(px, local, /*applyLayout=*/false)) continue;
    if (it->graphic->HitsLocalPoint(local)) hits.push_back(it->graphic);
  }
  return hits;
}

Graphic* UISystem::RaycastTop(Vec2 px, bool applyLayout) {
  const auto hits = RaycastAll(px, applyLayout);
  return hits.empty() ? nullptr : hits.front();
}

void UISystem::Draw(Renderer& renderer) {
  // The UI always covers the frame output as it is now.
  if (renderer.outputWidth() > 0 && renderer.outputHeight() > 0) {
    Screen& screen = Screen::Of(world_);
    // Set before UpdateLayout, so the canvases are placed for the new size within the same frame.
    if (screen.width() != renderer.outputWidth() || screen.height() != renderer.outputHeight())
      screen.SetSize(renderer.outputWidth(), renderer.outputHeight());
  }
  UpdateLayout();
  for (const DrawItem& d : CollectDrawOrder())
    if (d.alpha > 0 && d.graphic->color.a > 0) d.graphic->Draw(renderer, d.alpha);  // clear catchers cost nothing
}

}  // namespace engine
