#pragma once
// The object tree a level author builds offline: named nodes with a local pose (position,
// Euler angles, scale), children, and components written as template fields. References
// from a component to other nodes are kept as pointers and become paths when the tree is
// written out as an object template (see Template.h), so nodes may be moved and renamed
// freely until then.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class AuthoringNode;

struct AuthoringComponent {
  std::string type;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  std::map<std::string, AuthoringNode*> nodeRefs;
  std::map<std::string, std::vector<AuthoringNode*>> nodeRefLists;
};

class AuthoringNode {
 public:
  explicit AuthoringNode(std::string nodeName) : name(std::move(nodeName)) {}
  AuthoringNode(const AuthoringNode&) = delete;
  AuthoringNode& operator=(const AuthoringNode&) = delete;

  std::string name;
  bool active = true;
  engine::Vec3 localPosition{0, 0, 0};
  engine::Vec3 localEulerAngles{0, 0, 0};
  engine::Vec3 localScale{1, 1, 1};
  std::vector<AuthoringComponent> components;

  AuthoringNode* parent() const { return parent_; }
  const std::vector<std::unique_ptr<AuthoringNode>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  AuthoringNode* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // A new last child with a reset local pose.
  AuthoringNode* AddChild(std::string childName);
  // First direct child of that name, or a slash-separated path of names; null if absent.
  AuthoringNode* Find(std::string_view path) const;
  // Moves under a new parent (never null); keepWorld keeps the world pose, else the
  // local pose stays. Moving a node under itself or its own subtree does nothing.
  void SetParent(AuthoringNode* newParent, bool keepWorld);
  // Local position 0, rotation 0, scale 1.
  void ResetLocalPose();

  // World pose from the parents (translation, Z-then-X-then-Y rotation, scale).
  engine::Mat4 localToWorld() const;
  engine::Vec3 position() const;
  void SetPosition(const engine::Vec3& world);
  engine::Quat rotation() const;
  engine::Vec3 eulerAngles() const { return engine::EulerFromQuat(rotation()); }
  void SetEulerAngles(const engine::Vec3& degrees);
  engine::Vec3 lossyScale() const;

  AuthoringComponent& AddComponent(std::string type);
  AuthoringComponent* GetComponent(std::string_view type);
  const AuthoringComponent* GetComponent(std::string_view type) const;

  // A deep copy (no parent); references into the copied subtree point at the copies.
  std::unique_ptr<AuthoringNode> Clone() const;
  // Adopts a node made elsewhere (Clone) as the last child, keeping its local pose.
  AuthoringNode* Adopt(std::unique_ptr<AuthoringNode> node);

  // The path of a node below root as template references write it ("." for root);
  // empty when the node is not in root's subtree.
  static std::string PathFrom(const AuthoringNode* root, const AuthoringNode* node);

 private:
  std::unique_ptr<AuthoringNode> Detach();
  AuthoringNode* parent_ = nullptr;
  std::vector<std::unique_ptr<AuthoringNode>> children_;
};

// The subtree of root as an object template document ({"template": {...}}). Numbers are
// rounded to 1e-4; a reference to a node outside the subtree is left out.
nlohmann::ordered_json WriteTemplate(const AuthoringNode& root);
