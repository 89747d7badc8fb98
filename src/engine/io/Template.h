#pragma once
// An object template: a tree of nodes with their poses and components, authored as JSON
// and turned into live nodes by Instantiate. A template file holds one object:
//
//   {"template": {
//     "name": "Brick", "active": true, "tag": "Brick", "layer": 3,
//     "position": [0, 1.5, 0], "rotation": [0, 0, 90], "scale": 0.4,
//     "components": [{"type": "SpriteRenderer", "sprite": "styles/wood/brick", "order": 5}],
//     "children": [
//       {"name": "glow", "components": [{"type": "SpriteRenderer", "enabled": false}]},
//       {"template": "styles/wood/Bumper", "name": "bumper", "position": [1, 2]}
//     ]}}
//
// Node keys: name, active, tag, layer (0..31), position ([x, y] or [x, y, z]), rotation
// (degrees: a number turns about z, or [x, y, z] Euler angles), scale (a number or a
// vector), components, children. A node {"template": "path", ...} embeds another
// template; its own name, active, tag, layer and pose override the embedded root's,
// and its components and children are added to it. A component is {"type": "<registered
// name>", "enabled": bool, ...its own fields} (see ComponentRegistry and FieldReader).
//
// Instantiating builds the whole tree, then lets every component read its fields (so
// references between nodes may point forward), then runs Awake and OnEnable. Faults in
// the data (wrong types, unknown components, unknown embedded templates) log one error
// naming the file and the node and leave that part out or at its default.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;
class Resources;

class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Parses a template document ({"template": {...}}). file names the source in error
  // lines; path is its resource path (embedded templates load through store, default the
  // process-wide one). Null, with one error line, when there is no template object.
  static std::shared_ptr<Template> Parse(std::shared_ptr<const nlohmann::json> doc, std::string file,
                                         std::string path = {}, Resources* store = nullptr);
  static std::shared_ptr<Template> FromJson(const nlohmann::json& doc, std::string file);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  // The root node's name.
  const std::string& name() const;

  // Builds a new instance under parent (null: a root of the active scene) with the
  // authored local pose, and returns its root node.
  Node* Instantiate(Node* parent = nullptr) const;

  struct NodeSpec;
  struct ComponentSpec;

 private:
  struct Pending;
  Template();
  Node* Build(const NodeSpec& spec, Node* parent, Node* root, std::vector<Pending>& pending) const;

  std::shared_ptr<const nlohmann::json> doc_;
  std::string file_;
  std::string path_;
  std::unique_ptr<NodeSpec> root_;
};

// Null-safe forms: a missing template gives no node.
Node* Instantiate(const Template& t, Node* parent = nullptr);
Node* Instantiate(const std::shared_ptr<Template>& t, Node* parent = nullptr);
Node* Instantiate(const std::shared_ptr<const Template>& t, Node* parent = nullptr);

}  // namespace engine
