#pragma once
// The surface of a collider: how much it grips (friction) and how much of a hit it gives
// back (bounciness, 0 = dead, 1 = fully elastic). Authored as small JSON files such as
// {"friction": 0.2, "bounciness": 0.6}; two touching surfaces combine as the square root
// of the frictions' product and the larger bounciness.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;

  bool operator==(const PhysicsMaterial2D&) const = default;
};

// Reads a material; keys left out keep their defaults. A malformed document gives nothing
// and, when error is given, one sentence saying what is wrong.
std::optional<PhysicsMaterial2D> ParsePhysicsMaterial2D(const nlohmann::json& doc, std::string* error = nullptr);

}  // namespace engine
