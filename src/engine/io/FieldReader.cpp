/*
 * Reads typed fields out of one JSON object of a template and reports mistakes with the file,
 * node, component and field they belong to. A read goes through Find, then one of the As...
 * conversions; on failure WrongType and Error log a line and the caller gets the default, or a
 * list without the bad entry, so loading goes on. Sub and SubList make readers for nested objects,
 * which share the context and extend prefix_ to keep messages exact. A reader holds pointers into
 * the JSON and to the file name and nodes, so those must outlive it.
 */
#include "engine/io/FieldReader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A named object and not a literal in file(), which returns a reference and would otherwise refer
// to a destroyed temporary.
const std::string kNoFile = "<template>";

bool AsInt(const json& v, int& out) {
  if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // A number written as 3.0 is accepted as 3, while 3.5 is refused and not rounded. The range is
    // tested before the cast because converting an out-of-range double to int is undefined.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool AsFloat(const json& v, float& out) {
  // Integers count as numbers here, so a field written as 2 reads as 2.0f.
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

bool AsBool(const json& v, bool& out) {
  // No conversion from numbers: 0 and 1 are refused and reported like any other wrong type.
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool AsString(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// Up to n numbers from an array of min..max numbers, or from an object's named keys.
bool Numbers(const json& v, float* out, std::size_t minCount, std::size_t maxCount) {
  static const char* const keys[] = {"x", "y", "z", "w"};
  if (v.is_array()) {
    if (v.size() < minCount || v.size() > maxCount) return false;
    // All entries are checked before the first is written, so a bad array leaves out untouched.
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!v[i].is_number()) return false;
    for (std::size_t i = 0; i < v.size() && i < 4; ++i) out[i] = v[i].get<float>();
    return true;
  }
  if (v.is_object()) {
    // Keys from minCount on are optional and leave the caller's preset value in place: {"x": 1,
    // "y": 2} read with 2 and 3 keeps the third number as it was. A bad later key can fail after
    // earlier ones were written, which is why callers pass a scratch array.
    for (std::size_t i = 0; i < maxCount && i < 4; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end()) {
        if (i < minCount) return false;
        continue;
      }
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

bool AsVec2(const json& v, Vec2& out) {
  // A third number is allowed and dropped, so [1, 2, 3] gives (1, 2).
  float f[4] = {0, 0, 0, 0};
  if (!Numbers(v, f, 2, 3)) return false;
  out = {f[0], f[1]};
  return true;
}

bool AsVec3(const json& v, Vec3& out) {
  // The zeros supply a missing z, so [1, 2] gives (1, 2, 0).
  float f[4] = {0, 0, 0, 0};
  if (!Numbers(v, f, 2, 3)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool AsColor(const json& v, Color& out) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    return Color::FromHex(s.c_str(), out);
  }
  if (v.is_array()) {
    if (v.size() < 3 || v.size() > 4) return false;
    // Alpha starts at 1, so [1, 0, 0] is opaque red.
    float f[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      f[i] = v[i].get<float>();
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
  }
  return false;
}

}  // namespace

// Anything but an object is stored as null, which makes every field look absent. Such a reader
// hands out defaults without logging; reporting the wrong type is left to whoever creates it, as
// Sub does.
FieldReader::FieldReader(const json* object, const std::string* file, Node* root, Node* node,
                         std::string_view component, std::string prefix)
    : object_(object && object->is_object() ? object : nullptr),
      file_(file),
      root_(root),
      node_(node),
      component_(component),
      prefix_(std::move(prefix)) {}

const std::string& FieldReader::file() const { return file_ ? *file_ : kNoFile; }

// An explicit JSON null counts as absent, so it yields the default with no error. The pointer
// returned goes into the JSON document itself and lasts only as long as that value does.
const json* FieldReader::Find(std::string_view name) const {
  if (!object_) return nullptr;
  auto it = object_->find(name);
  if (it == object_->end() || it->is_null()) return nullptr;
  return &*it;
}

bool FieldReader::Has(std::string_view name) const { return Find(name) != nullptr; }
const json* FieldReader::Raw(std::string_view name) const { return Find(name); }

std::string FieldReader::NodePath(const Node* n) const {
  if (!n) return "?";
  if (n == root_) return n->name();
  std::string path;
  // Climbs from the node and puts each parent's name in front, leaving the root out: Tip under
  // Wing under the root gives "Wing/Tip". For a node outside root_ the climb ends at the topmost
  // parent.
  for (const Node* p = n; p && p != root_; p = p->parent()) path = path.empty() ? p->name() : p->name() + "/" + path;
  return path;
}

void FieldReader::Error(std::string_view field, std::string_view what) const {
  std::string line = file();
  line += ": node '";
  line += NodePath(node_);
  line += "', ";
  // The dot is written only when a component and something after it are both present. A full line
  // looks like: ship.json: node 'Wing/Tip', Mover.limits.min: expected a number, found string.
  const bool named = !prefix_.empty() || !field.empty();
  line += component_;
  if (!component_.empty() && named) line += '.';
  line += prefix_;
  line += field;
  line += ": ";
  line += what;
  LogError(line);
}

void FieldReader::WrongType(std::string_view field, std::string_view expected, const json& got) const {
  Error(field, std::string("expected ") + std::string(expected) + ", found " + got.type_name());
}

// The plain kinds of field, each read alone (Int) and as a list (IntList): the type, the
// reader's name, the conversion and what the error line says was expected.
#define BB_FIELD_KINDS(X)                                \
  X(int, Int, AsInt, "an integer")                       \
  X(float, Float, AsFloat, "a number")                   \
  X(bool, Bool, AsBool, "true or false")                 \
  X(engine::Vec2, Vec2, AsVec2, "a 2D vector [x, y]")    \
  X(engine::Vec3, Vec3, AsVec3, "a 3D vector [x, y, z]") \
  X(engine::Color, Color, AsColor, "a colour \"#RRGGBBAA\" or [r, g, b, a]")

// Defines one reader per kind. An absent field returns def silently, a wrong one returns def after
// logging. The kinds list spells out engine::Vec2 and the like because inside FieldReader the bare
// names mean these methods.
#define BB_READ_SCALAR(Type, Method, Conv, Expected)                \
  Type FieldReader::Method(std::string_view name, Type def) const { \
    const json* v = Find(name);                                     \
    if (!v) return def;                                             \
    Type out = def;                                                 \
    if (Conv(*v, out)) return out;                                  \
    WrongType(name, Expected, *v);                                  \
    return def;                                                     \
  }

BB_FIELD_KINDS(BB_READ_SCALAR)
#undef BB_READ_SCALAR

std::string FieldReader::String(std::string_view name, std::string_view def) const {
  // Written by hand because the default is a string_view and has to be copied into a std::string.
  const json* v = Find(name);
  if (!v) return std::string(def);
  std::string out;
  if (AsString(*v, out)) return out;
  WrongType(name, "a string", *v);
  return std::string(def);
}

namespace {

// Bad items are left out, so positions can shift: [1, "a", 3] read as integers gives {1, 3}. An
// index of -1 tells err that the value was not a list at all.
template <typename T, typename Conv, typename Err>
std::vector<T> ReadList(const json* v, Conv conv, Err err) {
  std::vector<T> out;
  if (!v) return out;
  if (!v->is_array()) {
    err(-1, *v);
    return out;
  }
  out.reserve(v->size());
  bool reported = false;
  for (std::size_t i = 0; i < v->size(); ++i) {
    T item{};
    if (conv((*v)[i], item)) {
      out.push_back(item);
    } else if (!reported) {
      // Only the first bad item is logged, so a long list of the wrong type gives one line and not
      // hundreds.
      reported = true;
      err(static_cast<int>(i), (*v)[i]);
    }
  }
  return out;
}

}  // namespace

// The index goes into the field name, so an error reads like speeds[2]; the negative index from
// ReadList selects the message about the list itself.
#define BB_READ_LIST(Type, Method, Conv, Expected)                                      \
  std::vector<Type> FieldReader::Method##List(std::string_view name) const {            \
    return ReadList<Type>(Find(name), Conv, [&](int i, const json& got) {               \
      if (i < 0) WrongType(name, "a list", got);                                        \
      else WrongType(std::string(name) + "[" + std::to_string(i) + "]", Expected, got); \
    });                                                                                 \
  }

// String joins the list readers on its own line because its single-value reader is not made by the
// macro.
BB_FIELD_KINDS(BB_READ_LIST)
BB_READ_LIST(std::string, String, AsString, "a string")
#undef BB_READ_LIST
#undef BB_FIELD_KINDS

FieldReader FieldReader::Sub(std::string_view name) const {
  const json* v = Find(name);
  // Prefixes add up with depth: Sub("limits") and then Sub("x") names its fields "limits.x." plus
  // the field.
  std::string prefix = prefix_ + std::string(name) + ".";
  if (v && !v->is_object()) {
    WrongType(name, "an object", *v);
    // After the error the reader is made empty, so the nested fields fall back to their defaults
    // without a message for each.
    v = nullptr;
  }
  return FieldReader(v, file_, root_, node_, component_, std::move(prefix));
}

std::vector<FieldReader> FieldReader::SubList(std::string_view name) const {
  std::vector<FieldReader> out;
  const json* v = Find(name);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(name, "a list", *v);
    return out;
  }
  bool reported = false;
  for (std::size_t i = 0; i < v->size(); ++i) {
    // Must be a reference: the new reader keeps &e, which has to point into the document and not
    // at a copy local to this loop.
    const json& e = (*v)[i];
    std::string item = std::string(name) + "[" + std::to_string(i) + "]";
    if (e.is_object()) {
      out.emplace_back(&e, file_, root_, node_, component_, prefix_ + item + ".");
    } else if (!reported) {
      // One message per list, as in ReadList. A null entry is not an object either, so it is
      // reported and skipped.
      reported = true;
      WrongType(item, "an object", e);
    }
  }
  return out;
}

Node* FieldReader::ResolveNode(std::string_view field, const json& v) const {
  if (!v.is_string()) {
    WrongType(field, "a node path", v);
    return nullptr;
  }
  // Without a root there is nothing to search, and no error is logged.
  if (!root_) return nullptr;
  const auto& path = v.get_ref<const std::string&>();
  // An empty path or "." names the template's root itself.
  if (path.empty() || path == ".") return root_;
  Node* n = root_->Find(path);
  if (!n) Error(field, "no node '" + path + "' in the template");
  return n;
}

Node* FieldReader::NodeField(std::string_view name, const json** value) const {
  const json* v = Find(name);
  // Set before resolving, so a caller can tell an absent field (null value) from one that is
  // present but did not resolve (null node, value set).
  if (value) *value = v;
  if (!v) return nullptr;
  return ResolveNode(name, *v);
}

Node* FieldReader::NodeRef(std::string_view name) const { return NodeField(name, nullptr); }

std::vector<Node*> FieldReader::NodeRefList(std::string_view name) const {
  std::vector<Node*> out;
  const json* v = Find(name);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(name, "a list of node paths", *v);
    return out;
  }
  out.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    // A null entry is skipped in silence, while a path that does not resolve is logged by
    // ResolveNode. Both are left out, so the result may be shorter than the list and holds no null
    // pointers.
    if (e.is_null()) continue;
    if (Node* n = ResolveNode(std::string(name) + "[" + std::to_string(i) + "]", e)) out.push_back(n);
  }
  return out;
}

void FieldReader::MissingComponent(std::string_view field, const Node* n, const std::string& type) const {
  Error(field, "node '" + NodePath(n) + "' has no " + type);
}

std::optional<std::string> FieldReader::ResourcePath(std::string_view name) const {
  const json* v = Find(name);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    WrongType(name, "a resource path", *v);
    return std::nullopt;
  }
  std::string path = v->get<std::string>();
  // An empty string means no resource and passes without a message, just like an absent field.
  if (path.empty()) return std::nullopt;
  // Refused paths are logged and never returned, so callers only see paths that passed this check.
  if (!Resources::IsValidPath(path)) {
    Error(name, "resource path refused: \"" + path + "\"");
    return std::nullopt;
  }
  return path;
}

std::vector<std::string> FieldReader::ResourcePathList(std::string_view name) const {
  std::vector<std::string> out;
  const json* v = Find(name);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(name, "a list of resource paths", *v);
    return out;
  }
  // Follows the rules of ResourcePath for each entry, but reports every bad one, since each names
  // a different resource to correct.
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
    if (e.is_null()) continue;
    if (!e.is_string()) {
      WrongType(item, "a resource path", e);
      continue;
    }
    std::string path = e.get<std::string>();
    if (path.empty()) continue;
    if (!Resources::IsValidPath(path)) {
      Error(item, "resource path refused: \"" + path + "\"");
      continue;
    }
    out.push_back(std::move(path));
  }
  return out;
}

// Builds its own line, laid out like the one in Error, because it logs a warning where Error would
// log an error.
void FieldReader::MissingResource(std::string_view field, const std::string& path) const {
  std::string line = file() + ": node '" + NodePath(node_) + "', ";
  if (!component_.empty()) line += std::string(component_) + ".";
  line += prefix_ + std::string(field) + ": resource not found: " + path;
  LogWarning(line);
}

}  // namespace engine
