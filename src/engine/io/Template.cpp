/*
 * Turns a template document into a tree of node specs once, and that tree into live nodes as often
 * as asked. Template::Parse hands the JSON to Parser, which fills the specs and loads embedded
 * templates through the resource store. Instantiate then works in two passes: Build creates nodes
 * and components and queues a Pending entry per component, after which the queue is walked to read
 * their fields. Both passes run between BeginDeferAwake and EndDeferAwake. Specs and queue entries
 * point into data owned by the templates, so those must stay alive and unchanged meanwhile.
 */
#include "engine/io/Template.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"

namespace engine {

using json = nlohmann::json;

// One authored component. The fields pointer is not a copy: it stays valid because the template
// that owns the spec also holds the document.
struct Template::ComponentSpec {
  std::string type;
  const json* fields = nullptr;  // the component's object inside doc_
  bool enabled = true;
};

// One authored node. An unset optional means there was no usable value, so Build leaves that
// property alone; on an embedding node the embedded root's own value then shows through.
struct Template::NodeSpec {
  std::string where;  // node path for error lines
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::vector<ComponentSpec> components;
  std::vector<NodeSpec> children;
  bool embeds = false;  // {"template": "path"}
  std::string embeddedPath;
  std::shared_ptr<const Template> embedded;  // null when it could not be loaded
};

// A component that exists but has not read its fields yet. For a component authored in an embedded
// template, root and file belong to that template, not to the outer one.
struct Template::Pending {
  Ref<Component> component;
  const ComponentSpec* spec;
  Node* root;               // root of the instance of the template that authored it
  const std::string* file;  // that template's file
};

namespace {

// Resource paths of the templates being parsed on this thread (an embedding cycle guard).
thread_local std::vector<std::string> t_parsing;

std::string LastPart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Fills a NodeSpec tree from JSON. It keeps references to the file name and the store, so both
// must outlive it.
class Parser {
 public:
  Parser(const std::string& file, Resources& store) : file_(file), store_(store) {}

  void NodeError(const std::string& where, const std::string& what) const {
    LogError(file_ + ": node '" + where + "': " + what);
  }

  bool Number(const json& v, float& out) const {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
  }

  // [x, y] or [x, y, z] (z = zDefault when left out).
  bool Vector(const json& v, Vec3& out, float zDefault) const {
    // The output is written after every entry has passed, so a bad entry leaves the caller's value
    // untouched. For a scale, zDefault is 1: [2, 3] becomes (2, 3, 1), while the same position
    // gets z = 0.
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    float f[3] = {0, 0, zDefault};
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!Number(v[i], f[i])) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }

  // Fills spec from one node object and recurses into its children. A bad property logs an error
  // and stays unset; the rest of the node is still read.
  void Parse(const json& j, Template::NodeSpec& spec, const std::string& where, bool isRoot,
             const std::string& defaultName) {
    spec.where = where;
    // The JSON library's default object type iterates in sorted key order, not file order, so
    // "children" comes before "name". Whatever depends on several keys therefore waits until after
    // the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (key == "template") {
        if (isRoot) {
          NodeError(where, "a template's root cannot embed another template");
          continue;
        }
        if (!v.is_string()) {
          NodeError(where, std::string("property 'template': expected a resource path, found ") + v.type_name());
          continue;
        }
        // Set before the path is checked or loaded. If that fails, embeds stays true with a null
        // embedded pointer, and Build puts an empty node in its place.
        spec.embeds = true;
        spec.embeddedPath = v.get<std::string>();
      } else if (key == "name") {
        if (v.is_string()) spec.name = v.get<std::string>();
        else Wrong(where, key, "a string", v);
      } else if (key == "tag") {
        if (v.is_string()) spec.tag = v.get<std::string>();
        else Wrong(where, key, "a string", v);
      } else if (key == "active") {
        if (v.is_boolean()) spec.active = v.get<bool>();
        else Wrong(where, key, "true or false", v);
      } else if (key == "layer") {
        // The range is checked in the wide type before narrowing to int. 31 passes; 32, -1 and 3.0
        // are refused, the last because it is stored as a floating-point number.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) spec.layer = v.get<int>();
        else Wrong(where, key, "an integer 0..31", v);
      } else if (key == "position") {
        Vec3 p;
        if (Vector(v, p, 0)) spec.position = p;
        else Wrong(where, key, "[x, y] or [x, y, z]", v);
      } else if (key == "rotation") {
        float z = 0;
        Vec3 e;
        // A plain 90 becomes the Euler angles (0, 0, 90). The explicit size check is needed
        // because Vector alone would also accept two numbers.
        if (Number(v, z)) spec.rotation = QuatFromEuler({0, 0, z});
        else if (v.is_array() && v.size() == 3 && Vector(v, e, 0)) spec.rotation = QuatFromEuler(e);
        else Wrong(where, key, "degrees about z or [x, y, z] degrees", v);
      } else if (key == "scale") {
        float s = 1;
        Vec3 sv;
        if (Number(v, s)) spec.scale = Vec3(s, s, s);
        else if (Vector(v, sv, 1)) spec.scale = sv;
        else Wrong(where, key, "a number or [x, y(, z)]", v);
      } else if (key == "components") {
        Components(v, spec, where);
      } else if (key == "children") {
        // Handled below, once this node's name is known.
      } else {
        LogWarning(file_ + ": node '" + where + "': unknown property '" + key + "'");
      }
    }
    // An embedding node without a name stays unnamed here, otherwise the default would overwrite
    // the embedded root's name in Build.
    if (!spec.embeds && !spec.name) spec.name = defaultName;
    if (spec.embeds) Embed(spec, where);

    if (auto it = j.find("children"); it != j.end()) {
      const json& v = *it;
      if (!v.is_array()) {
        Wrong(where, "children", "a list of nodes", v);
        return;
      }
      spec.children.reserve(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        const json& c = v[i];
        // The index counts skipped entries too, so an unnamed third child is "child2" even if the
        // second was malformed. A child embedding "styles/wood/Bumper" is called "Bumper" in error
        // lines.
        std::string childName = "child" + std::to_string(i);
        if (c.is_object()) {
          if (auto n = c.find("name"); n != c.end() && n->is_string()) childName = n->get<std::string>();
          else if (auto t = c.find("template"); t != c.end() && t->is_string())
            childName = LastPart(t->get<std::string>());
        }
        // Error paths leave out the root's name: a child "glow" of the root is "glow", and its own
        // child "spark" is "glow/spark".
        const std::string childWhere = isRoot ? childName : where + "/" + childName;
        if (!c.is_object()) {
          NodeError(childWhere, std::string("expected a node object, found ") + c.type_name());
          continue;
        }
        spec.children.emplace_back();
        Parse(c, spec.children.back(), childWhere, false, childName);
      }
    }
  }

 private:
  void Wrong(const std::string& where, const std::string& key, const char* expected, const json& v) const {
    NodeError(where, "property '" + key + "': expected " + expected + ", found " + v.type_name());
  }

  // Entries that are not objects or lack a type name are dropped with an error. Whether the type
  // is registered is checked in Build, so an unknown type is reported on instantiation.
  void Components(const json& v, Template::NodeSpec& spec, const std::string& where) const {
    if (!v.is_array()) {
      Wrong(where, "components", "a list of components", v);
      return;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const json& c = v[i];
      const std::string item = "components[" + std::to_string(i) + "]";
      if (!c.is_object()) {
        NodeError(where, item + ": expected a component object, found " + c.type_name());
        continue;
      }
      auto type = c.find("type");
      if (type == c.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
        NodeError(where, item + ": no \"type\" name");
        continue;
      }
      Template::ComponentSpec cs;
      cs.type = type->get<std::string>();
      cs.fields = &c;
      // A wrongly typed "enabled" logs an error but keeps the component, enabled.
      if (auto en = c.find("enabled"); en != c.end()) {
        if (en->is_boolean()) cs.enabled = en->get<bool>();
        else
          NodeError(where,
                    item + " (" + cs.type + "): property 'enabled': expected true or false, found " + en->type_name());
      }
      spec.components.push_back(std::move(cs));
    }
  }

  void Embed(Template::NodeSpec& spec, const std::string& where) const {
    const std::string& path = spec.embeddedPath;
    if (!Resources::IsValidPath(path)) {
      NodeError(where, "embedded template path refused: \"" + path + "\"");
      return;
    }
    // Catches indirect loops as well: if A embeds B and B embeds A, A is still on the list while B
    // is parsed, so the inner reference is refused instead of recursing without end.
    if (std::find(t_parsing.begin(), t_parsing.end(), path) != t_parsing.end()) {
      NodeError(where, "template '" + path + "' embeds itself");
      return;
    }
    // A malformed file is logged by its loader, so just the missing case is reported here, where
    // the embedding node can be named.
    bool missing = false;
    spec.embedded = store_.LoadOptional<Template>(path, &missing);
    if (missing) NodeError(where, "embedded template not found: " + path);
  }

  const std::string& file_;
  Resources& store_;
};

}  // namespace

// Defined here because the unique_ptr to NodeSpec needs the complete type, which the header merely
// declares.
Template::Template() = default;
Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(std::shared_ptr<const json> doc, std::string file, std::string path,
                                          Resources* store) {
  if (!doc) return nullptr;
  const json* body = nullptr;
  if (doc->is_object())
    if (auto it = doc->find("template"); it != doc->end() && it->is_object()) body = &*it;
  if (!body) {
    LogError(file + ": no \"template\" object");
    return nullptr;
  }
  std::shared_ptr<Template> t(new Template());
  // Moving the shared pointer does not move the document, so body still points to valid JSON.
  t->doc_ = std::move(doc);
  t->file_ = std::move(file);
  t->path_ = std::move(path);
  t->root_ = std::make_unique<NodeSpec>();

  // With path "styles/wood/Brick" and no usable "name", the root is called "Brick"; without a path
  // it is "Template".
  std::string rootName = t->path_.empty() ? "Template" : LastPart(t->path_);
  if (auto n = body->find("name"); n != body->end() && n->is_string()) rootName = n->get<std::string>();

  // Must be matched by the pop below; a leftover entry would make later embeddings of this path
  // look like loops. The catch lets the pop run after a parsing exception, and the partly filled
  // template is still returned.
  if (!t->path_.empty()) t_parsing.push_back(t->path_);
  try {
    Parser(t->file_, store ? *store : Resources::Get()).Parse(*body, *t->root_, rootName, true, rootName);
  } catch (const std::exception& e) {
    LogError(t->file_ + ": " + e.what());
  }
  if (!t->path_.empty()) t_parsing.pop_back();
  return t;
}

// Copies the document, so the caller's may go away. With no path given, the template takes no part
// in the embedding loop check.
std::shared_ptr<Template> Template::FromJson(const json& doc, std::string file) {
  return Parse(std::make_shared<const json>(doc), std::move(file));
}

const std::string& Template::name() const {
  static const std::string kNone;
  return root_ && root_->name ? *root_->name : kNone;
}

// A null root means this node starts a template instance and becomes the root for everything below
// it. Embedded templates are built with null, so their components get their own root.
Node* Template::Build(const NodeSpec& spec, Node* parent, Node* root, std::vector<Pending>& pending) const {
  Node* n = nullptr;
  if (spec.embeds) {
    if (spec.embedded) n = spec.embedded->Build(*spec.embedded->root_, parent, nullptr, pending);
    else n = Node::Create(LastPart(spec.embeddedPath), parent);  // keeps the outer tree's shape
    // The embedded root is finished by now, so the name and the properties set below override what
    // its own template gave it.
    if (spec.name) n->SetName(*spec.name);
  } else {
    n = Node::Create(spec.name ? *spec.name : std::string("Node"), parent);
  }
  if (!root) root = n;
  if (spec.tag) n->SetTag(*spec.tag);
  if (spec.layer) n->SetLayer(*spec.layer);
  if (spec.position) n->SetLocalPosition(*spec.position);
  if (spec.rotation) n->SetLocalRotation(*spec.rotation);
  if (spec.scale) n->SetLocalScale(*spec.scale);

  for (const ComponentSpec& cs : spec.components) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(cs.type);
    if (!c) {
      LogError(file_ + ": node '" + spec.where + "': unknown component type '" + cs.type + "'");
      continue;
    }
    // Done before AddComponent, so the node receives the component already disabled.
    if (!cs.enabled) c->SetEnabled(false);
    Component* raw = n->AddComponent(std::move(c));
    pending.push_back(Pending{Ref<Component>(raw), &cs, root, &file_});
  }
  for (const NodeSpec& child : spec.children) Build(child, n, root, pending);
  // Applied after components and children are attached. An embedding node's value comes after the
  // embedded root's, so "active": true outside wins over false inside.
  if (spec.active) n->SetActive(*spec.active);
  return n;
}

Node* Template::Instantiate(Node* parent) const {
  if (!root_) return nullptr;
  World& world = parent ? parent->world() : World::Current();
  // Needs the matching EndDeferAwake below, which is why standard exceptions are caught in
  // between. If Build throws, root is still null and the caller gets null.
  world.BeginDeferAwake();
  std::vector<Pending> pending;
  Node* root = nullptr;
  try {
    root = Build(*root_, parent, nullptr, pending);
    // Every node exists now: references resolve whichever way they point.
    for (const Pending& p : pending) {
      Component* c = p.component.Get();
      if (!c) continue;
      FieldReader reader(p.spec->fields, p.file, p.root, c->node(), p.spec->type);
      // Caught per component, so one failing ReadFields does not keep the remaining components
      // from reading theirs.
      try {
        c->ReadFields(reader);
      } catch (const std::exception& e) {
        reader.Error("", std::string("reading fields failed: ") + e.what());
      }
    }
  } catch (const std::exception& e) {
    LogError(file_ + ": instantiating failed: " + e.what());
  }
  world.EndDeferAwake(root);
  return root;
}

Node* Instantiate(const Template& t, Node* parent) { return t.Instantiate(parent); }
Node* Instantiate(const std::shared_ptr<Template>& t, Node* parent) { return t ? t->Instantiate(parent) : nullptr; }
Node* Instantiate(const std::shared_ptr<const Template>& t, Node* parent) {
  return t ? t->Instantiate(parent) : nullptr;
}

}  // namespace engine
