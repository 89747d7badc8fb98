#pragma once
// Which of the 32 physics layers collide with which: a symmetric on/off table, all on by
// default. A node's layer (Node::layer) picks its row. Authored as JSON:
//   {"default": true, "ignore": [[14, 10], [14, 15]], "collide": [[9, 9]]}
// "default" (optional) sets every pair first, then "ignore" pairs are switched off and
// "collide" pairs on.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

constexpr int kPhysicsLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < kPhysicsLayerCount ? (1u << layer) : 0u; }

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { SetAll(true); }

  // Out-of-range layers never collide and cannot be changed.
  bool Collides(int a, int b) const {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
    return (rows_[a] >> b) & 1u;
  }
  void Set(int a, int b, bool collide);
  void SetAll(bool collide);
  // The layers a layer collides with, one bit each.
  std::uint32_t Row(int layer) const { return LayerBit(layer) ? rows_[layer] : 0u; }

  // Applies an authored table. A malformed one changes nothing, returns false and, when
  // error is given, says what is wrong.
  bool Load(const nlohmann::json& doc, std::string* error = nullptr);

  bool operator==(const LayerCollisionMatrix&) const = default;

 private:
  std::array<std::uint32_t, kPhysicsLayerCount> rows_{};
};

}  // namespace engine
