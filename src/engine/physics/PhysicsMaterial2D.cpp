/*
 * Turns a JSON object into a surface material, checking each number on the way. The parser starts
 * from the struct's defaults and stops at the first bad key, so error describes only that one.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ReadNonNegative(const nlohmann::json& doc, const char* key, float& out, std::string* error) {
  auto it = doc.find(key);
  // A missing key counts as success and leaves out alone, which is how defaults survive.
  if (it == doc.end()) return true;
  if (!it->is_number()) {
    if (error) *error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < 0) {
    if (error) *error = std::string("\"") + key + "\" must be zero or more";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

}  // namespace

std::optional<PhysicsMaterial2D> ParsePhysicsMaterial2D(const nlohmann::json& doc, std::string* error) {
  if (!doc.is_object()) {
    if (error) *error = "a material must be a JSON object";
    return std::nullopt;
  }
  PhysicsMaterial2D m;
  if (!ReadNonNegative(doc, "friction", m.friction, error)) return std::nullopt;
  if (!ReadNonNegative(doc, "bounciness", m.bounciness, error)) return std::nullopt;
  return m;
}

}  // namespace engine
