#pragma once
// Small helpers the GUI layers share: finding a layer's canvas and giving it its drawing
// order, and taking the layer's own rect, group and canvas when they are not authored.
namespace engine {
class Canvas;
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace engine

namespace gui {

// The given canvas, else the one on the node (added when it has none).
engine::Canvas* LayerCanvas(engine::Node* node, engine::Canvas* authored);
// Draws the layer with its own order (null does nothing).
void SetLayerOrder(engine::Canvas* canvas, int order);
// Fills whichever of the three is null from the node's own components (a missing
// group is added, so showing and hiding always work).
void TakeOwn(engine::Node* node, engine::RectTransform*& rc, engine::CanvasGroup*& cg, engine::Canvas*& canvas);

}  // namespace gui
