/*
 * Edits the layer table and fills it from JSON. Set writes a pair into both layers' rows, which
 * keeps the table symmetric. Load works on a copy that ReadPairs changes pair by pair, and the
 * copy replaces the table only once the whole document has proved valid.
 */
#include "engine/physics/PhysicsLayers.h"

#include <nlohmann/json.hpp>

namespace engine {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
  // LayerBit is 0 for a layer outside 0..31, so rows_ is never indexed out of bounds.
  if (!LayerBit(a) || !LayerBit(b)) return;
  if (collide) {
    rows_[a] |= LayerBit(b);
    rows_[b] |= LayerBit(a);
  } else {
    rows_[a] &= ~LayerBit(b);
    rows_[b] &= ~LayerBit(a);
  }
}

void LayerCollisionMatrix::SetAll(bool collide) { rows_.fill(collide ? kAllLayers : 0u); }

namespace {

bool ReadPairs(const nlohmann::json& doc, const char* key, LayerCollisionMatrix& m, bool collide, std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  auto fail = [&](const std::string& what) {
    if (error) *error = std::string("\"") + key + "\" " + what;
    return false;
  };
  if (!it->is_array()) return fail("must be a list of layer pairs");
  for (const auto& pair : *it) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
      return fail("must hold pairs of two layer numbers, like [9, 14]");
    // Read wide and range-checked before narrowing: 4294967297 cast straight to int would pass as
    // layer 1.
    const long long a = pair[0].get<long long>(), b = pair[1].get<long long>();
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount)
      return fail("names layer " + std::to_string(a < 0 || a >= kPhysicsLayerCount ? a : b) + ", outside 0..31");
    m.Set(static_cast<int>(a), static_cast<int>(b), collide);
  }
  return true;
}

}  // namespace

bool LayerCollisionMatrix::Load(const nlohmann::json& doc, std::string* error) {
  if (!doc.is_object()) {
    if (error) *error = "the layer table must be a JSON object";
    return false;
  }
  // Starting from the current table lets a document without "default" amend it.
  LayerCollisionMatrix next = *this;
  if (auto it = doc.find("default"); it != doc.end()) {
    if (!it->is_boolean()) {
      if (error) *error = "\"default\" must be true or false";
      return false;
    }
    next.SetAll(it->get<bool>());
  }
  if (!ReadPairs(doc, "ignore", next, false, error)) return false;
  // Runs after "ignore", so a pair in both lists ends up colliding.
  if (!ReadPairs(doc, "collide", next, true, error)) return false;
  *this = next;
  return true;
}

}  // namespace engine
