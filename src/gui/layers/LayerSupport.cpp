/*
 * Fills gaps in a layer's authored setup: a reference already set is kept, then the node is
 * searched, and some missing components are created.
 */
#include "gui/layers/LayerSupport.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace gui {

engine::Canvas* LayerCanvas(engine::Node* node, engine::Canvas* authored) {
  if (authored) return authored;
  if (!node) return nullptr;
  if (auto* c = node->GetComponent<engine::Canvas>()) return c;
  return node->AddComponent<engine::Canvas>();
}

void SetLayerOrder(engine::Canvas* canvas, int order) {
  if (!canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

void TakeOwn(engine::Node* node, engine::RectTransform*& rc, engine::CanvasGroup*& cg, engine::Canvas*& canvas) {
  if (!node) return;
  if (!rc) rc = node->GetComponent<engine::RectTransform>();
  if (!cg) cg = node->GetComponent<engine::CanvasGroup>();
  // Only the group is created here; a missing rect or canvas stays null, and LayerCanvas adds the
  // canvas later.
  if (!cg) cg = node->AddComponent<engine::CanvasGroup>();
  if (!canvas) canvas = node->GetComponent<engine::Canvas>();
}

}  // namespace gui
