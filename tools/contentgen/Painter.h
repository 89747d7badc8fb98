#pragma once
// Paints one sprite recipe (a size and a list of layers) onto a canvas. Each layer is a
// shape with a fill and optional effects: soft edge, bevel from a height map, sphere
// shading, grain, drop shadow, outer and inner glow, inner shadow, clipping to what lies
// below, and a blend mode.
#include <nlohmann/json.hpp>

#include "Color.h"
#include "Image.h"
#include "Shape.h"

namespace cg {

// Paints the layers onto the canvas; throws std::runtime_error naming the bad layer.
void PaintLayers(Canvas& canvas, const nlohmann::json& layers, const Palette& palette, const ShapeContext& ctx,
                 unsigned seed);
void PaintLayer(Canvas& canvas, const nlohmann::json& layer, const Palette& palette, const ShapeContext& ctx,
                unsigned seed);

}  // namespace cg
