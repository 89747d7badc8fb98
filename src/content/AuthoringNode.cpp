/*
 * Holds a tree in which each parent owns its children through unique_ptr and parent_ is a plain
 * back pointer, so Detach and Adopt change both sides of that link. World poses are not stored:
 * they are worked out on demand by walking up the parents. SetParent joins these two parts by
 * reading the world pose, moving the node, then expressing the pose in the new parent's space.
 * References between nodes stay raw pointers until WriteTemplate, where PathFrom turns them into
 * names relative to the written root.
 */
#include "content/AuthoringNode.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

// The returned pointer stays good as more children are added, because a growing children_ moves
// the unique_ptrs and not the nodes they own.
AuthoringNode* AuthoringNode::AddChild(std::string childName) {
  auto n = std::make_unique<AuthoringNode>(std::move(childName));
  n->parent_ = this;
  children_.push_back(std::move(n));
  return children_.back().get();
}

// Takes one name per pass and looks at direct children, without backtracking: with two children
// "a", "a/b" searches just the first. A trailing slash is harmless, so "a/" finds "a".
AuthoringNode* AuthoringNode::Find(std::string_view path) const {
  const AuthoringNode* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const AuthoringNode* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // at is still this only when the path was empty from the start, and that counts as not found.
  return const_cast<AuthoringNode*>(at == this ? nullptr : at);
}

std::unique_ptr<AuthoringNode> AuthoringNode::Detach() {
  if (!parent_) return nullptr;
  auto& list = parent_->children_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == this) {
      // Ownership is moved out before the erase; erasing the slot first would destroy this node
      // while its own method runs.
      std::unique_ptr<AuthoringNode> self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      return self;
    }
  return nullptr;
}

void AuthoringNode::SetParent(AuthoringNode* newParent, bool keepWorld) {
  // A root cannot be moved, since its owner lies outside the tree and Detach has no unique_ptr to
  // take.
  if (!newParent || newParent == parent_ || !parent_) return;
  // Meeting this node on the way up from newParent means newParent is inside the moved subtree,
  // and the move would close a loop.
  for (const AuthoringNode* p = newParent; p; p = p->parent_)
    if (p == this) return;
  // The world pose must be read before Detach clears parent_, after which these calls would return
  // plain local values.
  const engine::Vec3 worldPos = position();
  const engine::Quat worldRot = rotation();
  const engine::Vec3 worldScale = lossyScale();
  std::unique_ptr<AuthoringNode> self = Detach();
  AuthoringNode* raw = newParent->Adopt(std::move(self));
  if (!keepWorld) return;
  raw->SetPosition(worldPos);
  raw->localEulerAngles = engine::EulerFromQuat(glm::inverse(newParent->rotation()) * worldRot);
  // Scale is divided axis by axis: world scale 2 under a parent scale of 4 becomes 0.5. A parent
  // axis of 0 cannot be divided by, so the world value is kept there.
  const engine::Vec3 ps = newParent->lossyScale();
  raw->localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                     ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
}

void AuthoringNode::ResetLocalPose() {
  localPosition = {0, 0, 0};
  localEulerAngles = {0, 0, 0};
  localScale = {1, 1, 1};
}

engine::Mat4 AuthoringNode::localToWorld() const {
  // The product applies from right to left: scale first, then rotation, then translation, and the
  // parent's matrix after those.
  engine::Mat4 local = glm::translate(engine::Mat4(1.0f), localPosition) *
                       glm::mat4_cast(engine::QuatFromEuler(localEulerAngles)) *
                       glm::scale(engine::Mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorld() * local : local;
}

engine::Vec3 AuthoringNode::position() const { return engine::Vec3(localToWorld() * engine::Vec4(0, 0, 0, 1)); }

void AuthoringNode::SetPosition(const engine::Vec3& world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  // The parent's matrix must be invertible, so no ancestor may have a scale of 0 on an axis.
  localPosition = engine::Vec3(glm::inverse(parent_->localToWorld()) * engine::Vec4(world, 1.0f));
}

engine::Quat AuthoringNode::rotation() const {
  const engine::Quat local = engine::QuatFromEuler(localEulerAngles);
  return parent_ ? parent_->rotation() * local : local;
}

void AuthoringNode::SetEulerAngles(const engine::Vec3& degrees) {
  const engine::Quat world = engine::QuatFromEuler(degrees);
  localEulerAngles = engine::EulerFromQuat(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

engine::Vec3 AuthoringNode::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

// The reference points into the components vector, so finish using it before adding another
// component to the same node.
AuthoringComponent& AuthoringNode::AddComponent(std::string type) {
  components.push_back(AuthoringComponent{std::move(type), nlohmann::ordered_json::object(), {}, {}});
  return components.back();
}

AuthoringComponent* AuthoringNode::GetComponent(std::string_view type) {
  for (auto& c : components)
    if (c.type == type) return &c;
  return nullptr;
}
const AuthoringComponent* AuthoringNode::GetComponent(std::string_view type) const {
  for (const auto& c : components)
    if (c.type == type) return &c;
  return nullptr;
}

// Works in two passes, because a reference may point at a node that is copied later. The first
// pass copies nodes and records original-to-copy pairs; the second redirects the references found
// there. A target outside the subtree has no entry and keeps pointing at the original.
std::unique_ptr<AuthoringNode> AuthoringNode::Clone() const {
  std::map<const AuthoringNode*, AuthoringNode*> copies;
  std::function<std::unique_ptr<AuthoringNode>(const AuthoringNode&)> copy = [&](const AuthoringNode& from) {
    auto n = std::make_unique<AuthoringNode>(from.name);
    n->active = from.active;
    n->localPosition = from.localPosition;
    n->localEulerAngles = from.localEulerAngles;
    n->localScale = from.localScale;
    n->components = from.components;
    copies[&from] = n.get();
    for (const auto& c : from.children_) n->Adopt(copy(*c));
    return n;
  };
  auto root = copy(*this);
  std::function<void(AuthoringNode&)> remap = [&](AuthoringNode& n) {
    for (auto& comp : n.components) {
      for (auto& [field, target] : comp.nodeRefs)
        if (auto it = copies.find(target); it != copies.end()) target = it->second;
      for (auto& [field, list] : comp.nodeRefLists)
        for (auto*& target : list)
          if (auto it = copies.find(target); it != copies.end()) target = it->second;
    }
    for (const auto& c : n.children_) remap(*c);
  };
  remap(*root);
  return root;
}

AuthoringNode* AuthoringNode::Adopt(std::unique_ptr<AuthoringNode> node) {
  if (!node) return nullptr;
  node->parent_ = this;
  children_.push_back(std::move(node));
  return children_.back().get();
}

std::string AuthoringNode::PathFrom(const AuthoringNode* root, const AuthoringNode* node) {
  if (!root || !node) return {};
  if (node == root) return ".";
  std::string path;
  const AuthoringNode* n = node;
  // Builds the path from the node upwards: "c" under "b" gives "c", then "b/c". The root's own
  // name is left out, and n ends null when root was not an ancestor.
  for (; n && n != root; n = n->parent_) path = path.empty() ? n->name : n->name + "/" + path;
  return n == root ? path : std::string();
}

namespace {

double Round(float v) {
  // Rounds in double so that the JSON gets short numbers: 0.1f widens to about 0.1000000015 and
  // comes back as 0.1.
  const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

nlohmann::ordered_json Vector(const engine::Vec3& v, bool dropZeroZ) {
  if (dropZeroZ && Round(v.z) == 0.0) return {Round(v.x), Round(v.y)};
  return {Round(v.x), Round(v.y), Round(v.z)};
}

nlohmann::ordered_json NodeJson(const AuthoringNode& root, const AuthoringNode& n) {
  nlohmann::ordered_json j;
  j["name"] = n.name;
  if (!n.active) j["active"] = false;
  // Values equal to the node's defaults are left out. The test uses the unrounded value, so a tiny
  // offset such as 0.00001 is still written, as [0, 0].
  if (n.localPosition != engine::Vec3(0)) j["position"] = Vector(n.localPosition, true);
  if (n.localEulerAngles != engine::Vec3(0)) {
    // A turn about z alone is written as one number, so (0, 0, 90) becomes 90.
    if (Round(n.localEulerAngles.x) == 0 && Round(n.localEulerAngles.y) == 0)
      j["rotation"] = Round(n.localEulerAngles.z);
    else j["rotation"] = Vector(n.localEulerAngles, false);
  }
  if (n.localScale != engine::Vec3(1)) {
    if (n.localScale.x == n.localScale.y && n.localScale.y == n.localScale.z) j["scale"] = Round(n.localScale.x);
    else j["scale"] = Vector(n.localScale, false);
  }
  if (!n.components.empty()) {
    nlohmann::ordered_json comps = nlohmann::ordered_json::array();
    for (const AuthoringComponent& c : n.components) {
      nlohmann::ordered_json cj;
      cj["type"] = c.type;
      for (const auto& [k, v] : c.fields.items()) cj[k] = v;
      // References are written after the plain fields, so a reference with the same name as a
      // field replaces it.
      for (const auto& [field, target] : c.nodeRefs) {
        const std::string path = AuthoringNode::PathFrom(&root, target);
        if (!path.empty()) cj[field] = path;
      }
      for (const auto& [field, list] : c.nodeRefLists) {
        nlohmann::ordered_json paths = nlohmann::ordered_json::array();
        for (const AuthoringNode* target : list) {
          const std::string path = AuthoringNode::PathFrom(&root, target);
          if (!path.empty()) paths.push_back(path);
        }
        // The list is written even when every target was outside the subtree, and is then an empty
        // array.
        cj[field] = paths;
      }
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
  }
  if (n.childCount() > 0) {
    nlohmann::ordered_json kids = nlohmann::ordered_json::array();
    for (const auto& c : n.children()) kids.push_back(NodeJson(root, *c));
    j["children"] = std::move(kids);
  }
  return j;
}

}  // namespace

nlohmann::ordered_json WriteTemplate(const AuthoringNode& root) {
  nlohmann::ordered_json doc;
  doc["template"] = NodeJson(root, root);
  return doc;
}
