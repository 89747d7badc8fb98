/*
 * Keeps the node tree: ownership, activity, sibling order and poses. Parents own their children
 * and scenes own the roots, so moving a node means moving its unique_ptr between lists. Activity
 * is cached in each node; a change first refreshes the flags of the whole subtree and then runs
 * the component hooks, so hooks see the final state. World matrices are computed on demand and
 * cached against a version number that covers the node and its ancestors, which is why each pose
 * setter must end in MarkPoseDirty.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// One counter serves all nodes, so a new stamp is larger than those handed out before it.
// poseVersion depends on this order.
unsigned NextPoseVersion() {
  static unsigned counter = 0;
  return ++counter;
}
}  // namespace

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  poseVersion_ = NextPoseVersion();
}

Node::~Node() {
  // Children first, then own components, newest first.
  children_.clear();
  // Every component expires before the first one is freed, so a destructor that reaches a sibling
  // through a Ref finds null.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->Expire();
  components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  World& w = parent ? parent->world() : World::Current();
  std::unique_ptr<Node> owned(new Node(w, std::move(name)));
  Node* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    raw->hierarchyActive_ = parent->hierarchyActive_;
    raw->layer_ = 0;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* s = w.activeScene();
    if (!s) s = &w.CreateScene("Untitled");
    raw->scene_ = s;
    s->roots_.push_back(std::move(owned));
  }
  return raw;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  layer_ = layer;
  world_->NotifyLayerChanged(this);
}

// Works from the top down, because each child reads the flag its parent has just been given.
void Node::RefreshHierarchyActive() {
  hierarchyActive_ = active_ && (!parent_ || parent_->hierarchyActive_);
  for (auto& ch : children_) ch->RefreshHierarchyActive();
}

void Node::SetActive(bool on) {
  if (active_ == on) return;
  const bool wasActive = activeInHierarchy();
  active_ = on;
  RefreshHierarchyActive();
  const bool nowActive = activeInHierarchy();
  World::HookScope hooks(*world_);
  if (wasActive != nowActive) PropagateActive(nowActive);
}

// Both loops use indexes because a hook may add components or children, and growing the vector
// would invalidate iterators. The awoken_ and onEnableCalled_ flags keep a component that Attach
// has already woken from getting its hooks twice.
void Node::PropagateActive(bool nowActive) {
  // Only nodes whose own flag lets the change through are affected.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_ && !world_->isAwakeDeferred()) {
        c->awoken_ = true;
        c->Awake();
      }
      // Checked again after Awake, which may have disabled the component or deactivated the node.
      if (c->awoken_ && c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    } else if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      // Routines end here because the node went inactive; disabling only the component through
      // SetEnabled leaves them running.
      world_->routines().StopOwnedBy(c);
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node* ch = children_[i].get();
    if (ch->active_) ch->PropagateActive(nowActive);
  }
}

Component* Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  world_->Register(raw);
  World::HookScope hooks(*world_);
  if (!world_->isAwakeDeferred() && activeInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->onEnableCalled_) {
      raw->onEnableCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

int Node::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene()->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  const int cur = siblingIndex();
  if (cur < 0) return;
  // The index is the final position, since the node is taken out before it is put back: in A, B,
  // C, moving A to 2 leaves B, C and then gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[cur]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(owned));
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose and the scene are read while the old parent links still stand; later they could
  // not be worked out.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  const bool wasActive = activeInHierarchy();
  Scene* ownScene = scene();

  std::unique_ptr<Node> self;
  auto& from = parent_ ? parent_->children_ : ownScene->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  if (!self) return;

  parent_ = newParent;
  if (newParent) {
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    scene_ = ownScene;
    ownScene->roots_.push_back(std::move(self));
  }
  // Needed even when the local pose stays the same. A node stamped 8 that moves from a parent at 5
  // to one at 6 would still report 8, and its matrix under the old parent would be reused.
  MarkPoseDirty();
  RefreshHierarchyActive();
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1, 1, 1);
    // Divides out the parent's scale on each axis: world 6 under a parent of 2 becomes local 3.
    // Where the parent's scale is 0, the world value is kept to avoid dividing by zero.
    SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && active_) PropagateActive(nowActive);
  world_->NotifyReparented(this);
}

// Each pass takes one name and steps down to the first matching child not pending destruction. It
// does not back up: if two children are named "A" and only the second holds "B", "A/B" gives null.
// An empty path also gives null, not this node.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& ch : cur->children_)
      if (!ch->IsDestroyPending() && ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur == this ? nullptr : cur);
}

void Node::MarkPoseDirty() { poseVersion_ = NextPoseVersion(); }

void Node::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkPoseDirty();
}
void Node::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkPoseDirty();
}
void Node::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkPoseDirty();
}

// The largest stamp on the path to the root. With the parent at 5 and this node at 8 the result is
// 8; moving the parent stamps it 9, so the result becomes 9 and the cached matrix no longer
// matches.
unsigned Node::poseVersion() const {
  unsigned v = poseVersion_;
  if (parent_) v = std::max(v, parent_->poseVersion());
  return v;
}

Mat4 Node::localToWorld() const {
  const unsigned v = poseVersion();
  if (v == cachedVersion_) return cachedLocalToWorld_;
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  cachedLocalToWorld_ = parent_ ? parent_->localToWorld() * local : local;
  cachedVersion_ = v;
  return cachedLocalToWorld_;
}

Mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Node::position() const {
  if (!parent_) return localPosition_;
  return Vec3(localToWorld()[3]);
}

void Node::SetPosition(const Vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)));
}

Quat Node::rotation() const {
  Quat q = localRotation_;
  for (const Node* n = parent_; n; n = n->parent_) q = n->localRotation_ * q;
  return q;
}

void Node::SetRotation(const Quat& q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// node sits under a non-uniform scale.
Vec3 Node::lossyScale() const {
  Vec3 s = localScale_;
  for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
  return s;
}

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Node::InverseTransformPoint(const Vec3& w) const { return Vec3(worldToLocal() * Vec4(w, 1.0f)); }

Vec3 Node::TransformDirection(const Vec3& local) const { return rotation() * local; }

void Node::Destroy() {
  if (IsDestroyPending()) return;
  world_->QueueDestroy(this);
}

}  // namespace engine
