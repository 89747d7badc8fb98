#pragma once
// A node of the object hierarchy: name, tag, physics layer, active flag, a local pose in
// 3D (position, rotation, scale) with world transforms derived from its parents, child
// nodes, and the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class World;

class Node : public Object {
 public:
  // Creates a node under parent, or as a root of the world's active scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  // Physics layer 0..31. Changing it updates the node's colliders.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return hierarchyActive_; }
  void SetActive(bool on);

  // Hierarchy.
  Node* parent() const { return parent_; }
  Scene* scene() const;
  World& world() const { return *world_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves under a new parent (null: a root of the same scene). With keepWorld the world
  // pose stays; otherwise the local pose stays.
  void SetParent(Node* parent, bool keepWorld = true);
  // First direct child with the name, or a slash-separated path of names.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // World pose, derived from the parents.
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 lossyScale() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 up() const { return TransformDirection({0, 1, 0}); }
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  // Bumped whenever this node's or an ancestor's pose changes.
  unsigned poseVersion() const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  // Calls fn(T*) for each of its components that is a T, in order, as GetComponents
  // lists them, without making the list.
  template <typename T, typename Fn>
  void ForEachComponent(Fn fn) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentAs<T>(c.get())) fn(t);
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // The component as a T, or null. Whether a component type is a T is worked out once
  // per type and remembered, so the per-frame lookups of the UI and the draw lists do
  // not pay for a dynamic_cast each time.
  template <typename T>
  static T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
      struct Slot {
        const std::type_info* type = nullptr;
        bool isA = false;
      };
      thread_local Slot slots[64];
      const std::type_info* type = &typeid(*c);
      Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
      if (slot.type == type) return slot.isA ? static_cast<T*>(c) : nullptr;
      T* t = dynamic_cast<T*>(c);
      slot = {type, t != nullptr};
      return t;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  // Depth first, this node first; inactive nodes only when includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys this node, its children and components at the end of the frame.
  void Destroy();

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  Node(World& world, std::string name);

  Component* Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool nowActive);
  // Recomputes the cached hierarchy activity of this subtree from the active flags.
  void RefreshHierarchyActive();
  void MarkPoseDirty();
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool hierarchyActive_ = true;  // active_ here and in every ancestor
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1, 1, 1};
  mutable unsigned poseVersion_ = 0;
  mutable unsigned cachedVersion_ = ~0u;
  mutable unsigned cachedParentVersion_ = ~0u;
  mutable Mat4 cachedLocalToWorld_{1.0f};
};

}  // namespace engine
