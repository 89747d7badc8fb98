/*
 * Collects a layer's rect, group and canvas and sorts the canvas. ReadFields takes them from the
 * template, Awake looks on the node for those still null, and InitLayer receives a pointer to the
 * OrdersLayers member that holds this layer's order.
 */
#include "gui/layers/GuiLayer.h"

#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"

void GuiLayer::Awake() {
  if (!rc) rc = node()->GetComponent<engine::RectTransform>();
  if (!cg) cg = node()->GetComponent<engine::CanvasGroup>();
  if (!cg) cg = node()->AddComponent<engine::CanvasGroup>();
  if (!canvas) canvas = node()->GetComponent<engine::Canvas>();
}

void GuiLayer::ReadFields(engine::FieldReader& f) {
  rc = f.ComponentRef<engine::RectTransform>("rc");
  cg = f.ComponentRef<engine::CanvasGroup>("cg");
  canvas = f.ComponentRef<engine::Canvas>("canvas");
}

void GuiLayer::InitLayer(int OrdersLayers::*order) {
  if (!canvas) canvas = node()->GetComponent<engine::Canvas>();
  // Awake adds no canvas, so the pointer can stay null until here.
  if (!canvas) canvas = node()->AddComponent<engine::Canvas>();
  DataGameDefines* d = gui::Data();
  if (!d || !canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = d->ordersLayers.*order;
}
