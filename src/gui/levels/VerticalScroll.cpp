/*
 * Moves a column of rows by a scroll offset and hides the rows that fall outside its place. Wheel
 * and drag both end in ScrollBy, which clamps the offset and applies it at once. LateUpdate clamps
 * and applies it again each frame, so added or removed rows are taken into account after the other
 * updates.
 */
#include "gui/levels/VerticalScroll.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"

engine::RectTransform* VerticalScroll::Rect() const { return node()->GetComponent<engine::RectTransform>(); }

// Rows that prefer 1200 units in a rect 800 high give 400; rows that fit give 0.
float VerticalScroll::MaxScroll() const {
  engine::RectTransform* rt = Rect();
  auto* layout = node()->GetComponent<engine::LayoutGroup>();
  if (!rt || !layout) return 0;
  return std::max(0.0f, layout->PreferredSize(1) - rt->rect().height);
}

void VerticalScroll::ScrollBy(float units) {
  scroll_ = std::clamp(scroll_ + units, 0.0f, MaxScroll());
  Apply();
}

unsigned VerticalScroll::pointerEvents() const { return gui::kDragEvents; }

void VerticalScroll::OnDrag(engine::PointerEvent& e) {
  engine::Canvas* canvas = node()->GetComponentInParent<engine::Canvas>();
  const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen y grows downwards: a finger moving up moves the column up.
  ScrollBy(-e.delta.y / (pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f));
}

bool VerticalScroll::TakesInput() const {
  if (!node()->activeInHierarchy()) return false;
  // The wheel is polled, not sent to a hit target, so the canvas groups above are checked by hand,
  // up to one that ignores its parents.
  for (engine::Node* n = node(); n; n = n->parent())
    if (auto* g = n->GetComponent<engine::CanvasGroup>()) {
      if (!g->interactable || !g->blocksRaycasts || g->alpha <= 0) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

void VerticalScroll::Update() {
  const float wheel = engine::Input::Of(world()).wheelY();
  if (wheel != 0 && TakesInput()) ScrollBy(-wheel * wheelStep);  // wheel up shows the rows above
}

void VerticalScroll::LateUpdate() {
  scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());  // rows may have come or gone
  Apply();
}

void VerticalScroll::Apply() {
  engine::RectTransform* rt = Rect();
  if (!rt) return;
  // The authored position is taken once, before the first move; taking it later would add the
  // scroll to itself.
  if (!baseTaken_) {
    baseY_ = rt->anchoredPosition().y;
    baseTaken_ = true;
  }
  rt->SetAnchoredPosition({rt->anchoredPosition().x, baseY_ + scroll_});

  // The place in world space: the column's rect moved back down by the scroll.
  auto span = [](const engine::RectTransform* r, float& lo, float& hi) {
    const auto c = r->WorldCorners();
    lo = hi = c[0].y;
    for (const auto& p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  };
  float low = 0, high = 0;
  span(rt, low, high);
  const float height = rt->rect().height;
  // Layout units become world units: scroll 100 in a rect 800 high that spans 400 in the world
  // shifts by 50.
  const float shift = height > 0 ? scroll_ * (high - low) / height : 0;
  low -= shift;
  high -= shift;
  // Rows hidden last time get their full scale back before measuring, since a row scaled to zero
  // has its corners in one point.
  for (auto& ref : hidden_)
    if (engine::Node* n = ref.Get()) n->SetLocalScale(engine::Vec3(1));
  hidden_.clear();
  if (MaxScroll() <= 0) return;
  for (const auto& owned : node()->children()) {
    engine::Node* child = owned.get();
    auto* r = child->GetComponent<engine::RectTransform>();
    if (!r || !child->activeSelf()) continue;
    float lo = 0, hi = 0;
    span(r, lo, hi);
    const float mid = (lo + hi) * 0.5f;
    if (mid >= low && mid <= high) continue;
    child->SetLocalScale(engine::Vec3(0));
    hidden_.emplace_back(child);
  }
}

void VerticalScroll::ReadFields(engine::FieldReader& f) { wheelStep = f.Float("wheelStep", 120); }
