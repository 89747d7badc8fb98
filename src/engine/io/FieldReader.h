#pragma once
// Reads the fields authored for one component in an object template. Every read takes a
// default: a missing or null field gives it quietly; a field of the wrong JSON type logs
// one error naming the file, the node and the field, and gives the default too.
//
// References to nodes are paths relative to the template's root ("frame/left"; "" or "."
// is the root itself). Fields are read once the whole tree exists, so a reference may
// point at any node of the template, before or after the reading one. References to
// resources are resource paths ("styles/wood/brick").
//
//   void ReadFields(FieldReader& f) override {
//     speed = f.Float("speed", 2.5f);
//     tint = f.Color("tint", Color::White());
//     pivot = f.NodeRef("pivot");
//     cells = f.ComponentRefList<ColorCell>("cells");
//     sprite = f.Resource<Sprite>("sprite");
//   }
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"

namespace engine {

class FieldReader {
 public:
  // object: the component's JSON object (or a nested object of it); file names the
  // template file in error lines; root is the template instance's root node.
  FieldReader(const nlohmann::json* object, const std::string* file, engine::Node* root, engine::Node* node,
              std::string_view component, std::string prefix = {});

  engine::Node* node() const { return node_; }
  engine::Node* root() const { return root_; }
  const std::string& file() const;

  bool Has(std::string_view name) const;
  // The raw JSON value of a field, or null (for formats of a component's own).
  const nlohmann::json* Raw(std::string_view name) const;

  int Int(std::string_view name, int def = 0) const;
  float Float(std::string_view name, float def = 0.0f) const;
  bool Bool(std::string_view name, bool def = false) const;
  std::string String(std::string_view name, std::string_view def = {}) const;
  // [x, y] (or [x, y, z], z dropped) or {"x": .., "y": ..}.
  engine::Vec2 Vec2(std::string_view name, engine::Vec2 def = {0, 0}) const;
  // [x, y, z] (or [x, y] with z = 0) or {"x": .., "y": .., "z": ..}.
  engine::Vec3 Vec3(std::string_view name, engine::Vec3 def = {0, 0, 0}) const;
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  engine::Color Color(std::string_view name, engine::Color def = engine::Color::White()) const;

  // Lists: a JSON array; elements of the wrong type are left out (one error per field).
  std::vector<int> IntList(std::string_view name) const;
  std::vector<float> FloatList(std::string_view name) const;
  std::vector<bool> BoolList(std::string_view name) const;
  std::vector<std::string> StringList(std::string_view name) const;
  std::vector<engine::Vec2> Vec2List(std::string_view name) const;
  std::vector<engine::Vec3> Vec3List(std::string_view name) const;
  std::vector<engine::Color> ColorList(std::string_view name) const;

  // A nested JSON object read with the same rules (an empty reader when absent).
  FieldReader Sub(std::string_view name) const;
  std::vector<FieldReader> SubList(std::string_view name) const;

  // A node of the template by path, or null.
  engine::Node* NodeRef(std::string_view name) const;
  std::vector<engine::Node*> NodeRefList(std::string_view name) const;

  // The first component of type T on a node of the template given by path, or null.
  template <typename T>
  T* ComponentRef(std::string_view name) const {
    const nlohmann::json* v = nullptr;
    engine::Node* n = NodeField(name, &v);
    if (!n) return nullptr;
    T* t = n->template GetComponent<T>();
    if (!t) MissingComponent(name, n, ComponentRegistry::NameOf<T>());
    return t;
  }
  template <typename T>
  std::vector<T*> ComponentRefList(std::string_view name) const {
    std::vector<T*> out;
    for (engine::Node* n : NodeRefList(name)) {
      if (!n) continue;
      if (T* t = n->template GetComponent<T>()) out.push_back(t);
      else MissingComponent(name, n, ComponentRegistry::NameOf<T>());
    }
    return out;
  }

  // A resource by path through Resources::Load<T>, or null (a missing one logs a line
  // naming this template, node and field).
  template <typename T>
  std::shared_ptr<T> Resource(std::string_view name) const {
    std::optional<std::string> path = ResourcePath(name);
    if (!path) return nullptr;
    bool missing = false;
    auto r = Resources::Get().LoadOptional<T>(*path, &missing);
    if (missing) MissingResource(name, *path);
    return r;
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> ResourceList(std::string_view name) const {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : ResourcePathList(name)) {
      bool missing = false;
      auto r = Resources::Get().LoadOptional<T>(path, &missing);
      if (r) out.push_back(std::move(r));
      else if (missing) MissingResource(name, path);
    }
    return out;
  }

  // Logs one error line about a field: "<file>: node '<path>', <Component>.<field>: <what>".
  void Error(std::string_view field, std::string_view what) const;
  // The node's path as references write it (the root: its own name).
  std::string NodePath(const engine::Node* n) const;

 private:
  const nlohmann::json* Find(std::string_view name) const;
  void WrongType(std::string_view field, std::string_view expected, const nlohmann::json& got) const;
  engine::Node* NodeField(std::string_view name, const nlohmann::json** value) const;
  engine::Node* ResolveNode(std::string_view field, const nlohmann::json& v) const;
  std::optional<std::string> ResourcePath(std::string_view name) const;
  std::vector<std::string> ResourcePathList(std::string_view name) const;
  void MissingComponent(std::string_view field, const engine::Node* n, const std::string& type) const;
  void MissingResource(std::string_view field, const std::string& path) const;

  const nlohmann::json* object_;
  const std::string* file_;
  engine::Node* root_;
  engine::Node* node_;
  std::string_view component_;
  std::string prefix_;  // "outer." for nested objects
};

}  // namespace engine
