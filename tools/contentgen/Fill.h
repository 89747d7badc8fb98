#pragma once
// Fills of the painter: the colour of a layer at each pixel — solid, linear and radial
// gradients, wood grain, brushed metal, noise, stripes, spirals and checkers.
#include <memory>

#include <nlohmann/json.hpp>

#include "Color.h"

namespace cg {

class Fill {
 public:
  virtual ~Fill() = default;
  virtual Rgba At(float x, float y) const = 0;
};

// Throws std::runtime_error on a malformed fill.
std::unique_ptr<Fill> MakeFill(const nlohmann::json& j, const Palette& palette, unsigned seed);

}  // namespace cg
