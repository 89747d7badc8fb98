/*
 * Fills type records from JSON documents, one document per group with an object for each member.
 * Fields splits a reference into group and member, fetches the document through the resources and
 * returns the member's object, or null after logging the problem once. The Read overloads then
 * copy the fields of one record type. They are lenient: an absent or wrongly typed field gives an
 * empty or false value instead of an error.
 */
#include "core/TypeAssetStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace {

// A value of another type counts as absent: a number under the field gives an empty string.
std::string Text(const nlohmann::json& j, const char* field) {
  auto it = j.find(field);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Elements of the wrong type are skipped, so later ones move up: [1, "x", 3] read as int gives {1,
// 3}. Code that relies on positions needs a list without faulty elements.
template <typename V>
std::vector<V> List(const nlohmann::json& j, const char* field) {
  std::vector<V> out;
  auto it = j.find(field);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    if constexpr (std::is_same_v<V, bool>) {
      if (e.is_boolean()) out.push_back(e.get<bool>());
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (e.is_string()) out.push_back(e.get<std::string>());
    } else {
      if (e.is_number()) out.push_back(e.get<V>());
    }
  }
  return out;
}

// A list of vectors of N numbers each; an element that is not one is left out.
template <int N>
std::vector<glm::vec<N, float>> VecList(const nlohmann::json& j, const char* field) {
  std::vector<glm::vec<N, float>> out;
  auto it = j.find(field);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    // Extra numbers are ignored: with N = 2, [1, 2, 3] gives (1, 2), while [1] is left out.
    if (!e.is_array() || e.size() < N) continue;
    glm::vec<N, float> v{};
    bool numbers = true;
    for (int n = 0; n < N && numbers; ++n) {
      numbers = e[n].is_number();
      if (numbers) v[n] = e[n].get<float>();
    }
    if (numbers) out.push_back(v);
  }
  return out;
}

}  // namespace

TypeAssetStore& TypeAssetStore::Get() {
  static TypeAssetStore store;
  return store;
}

const nlohmann::json* TypeAssetStore::Fields(std::string_view ref) {
  const auto hash = ref.find('#');
  // Without a '#', hash is npos and substr takes the whole reference as the group; the member name
  // is then empty.
  const std::string group(ref.substr(0, hash));
  const std::string member = hash == std::string_view::npos ? std::string() : std::string(ref.substr(hash + 1));
  auto doc = engine::Resources::Get().LoadJson(group);  // cached; kept alive by the cache
  if (!doc) {
    // Both document faults are recorded under the group name, so a broken group logs one line
    // however many of its members are asked for.
    if (!reported_[group]) {
      reported_[group] = true;
      engine::LogError(group + ".json: type assets missing or unreadable; members get default fields");
    }
    return nullptr;
  }
  if (!doc->is_object()) {
    if (!reported_[group]) {
      reported_[group] = true;
      engine::LogError(group + ".json: expected an object of members");
    }
    return nullptr;
  }
  auto it = doc->find(member);
  if (it == doc->end() || !it->is_object()) {
    const std::string key(ref);
    // Recorded under the full reference, so one absent member does not silence the report of
    // another in the same group.
    if (!reported_[key]) {
      reported_[key] = true;
      engine::LogError(group + ".json: no member \"" + member + "\"; it gets default fields");
    }
    return nullptr;
  }
  // Points into the cached document and is not owned by the caller.
  return &*it;
}

void TypeAssetStore::Read(TypeButton& r, const nlohmann::json& j) { r._text = Text(j, "_text"); }
void TypeAssetStore::Read(TypeButtonLevel& r, const nlohmann::json& j) { r._text = Text(j, "_text"); }
void TypeAssetStore::Read(TypeIndicationValue& r, const nlohmann::json& j) { r.text = Text(j, "text"); }
void TypeAssetStore::Read(TypeScreen& r, const nlohmann::json& j) { r._text = Text(j, "_text"); }
void TypeAssetStore::Read(TypeStyle& r, const nlohmann::json& j) { r._text = Text(j, "_text"); }
void TypeAssetStore::Read(TypeWindow& r, const nlohmann::json& j) {
  r._text = Text(j, "_text");
  auto it = j.find("isPopup");
  // Only a JSON true makes a popup; an absent field, 1 or "true" gives false.
  r.isPopup = it != j.end() && it->is_boolean() && it->get<bool>();
}
void TypeAssetStore::Read(TypeLevelAction& r, const nlohmann::json& j) { r._text = Text(j, "_text"); }
// Replaces the payload fields, lists included, but leaves typeLevelAction untouched, so the
// record's identity has to be set elsewhere.
void TypeAssetStore::Read(ScriptableLevelAction& r, const nlohmann::json& j) {
  r.text = Text(j, "text");
  auto it = j.find("isAction");
  r.isAction = it != j.end() && it->is_boolean() && it->get<bool>();
  r.boolList = List<bool>(j, "boolList");
  r.intList = List<int>(j, "intList");
  r.floatList = List<float>(j, "floatList");
  r.stringList = List<std::string>(j, "stringList");
  r.v2List = VecList<2>(j, "v2List");
  r.v3List = VecList<3>(j, "v3List");
}
