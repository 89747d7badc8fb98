/*
 * Builds tweens and hands them to a world's TweenManager, which then drives them. Node helpers go
 * through NodeWhole, NodeAxis or PathTween to ForNode, which picks the node's own world and makes
 * the node the target; value helpers call Make with the current world's manager. Both routes end
 * in a ValueTween whose getter is read once at the start and whose setter is called on the steps
 * after that. A null node turns into a tween without getter or setter, so callers still get a
 * handle they can chain on. The free KillTweensOf and IsTweening look up the manager from the
 * target instead.
 */
#include "engine/core/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Getter and setter may both be empty: ValueTween then skips reading and writing but still runs
// for its duration. The target is set before Add, so the manager can match the tween by object
// from the moment it holds it.
template <typename T>
TweenPtr Make(TweenManager& manager, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
              float duration, Object* target) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  if (target) tween->SetTarget(target);
  manager.Add(tween);
  return tween;
}

// A tween for a node that is missing: it keeps its time and changes nothing.
TweenPtr Inert(const char* what, float duration) {
  // With no node to ask for its world, the tween goes to the current world's clock.
  LogWarning(std::string("tween: ") + what + " of a missing node does nothing");
  return Make<float>(Tweens(), nullptr, nullptr, 0.0f, duration, nullptr);
}

// The null check has to come before node->world(). The closures passed in may hold the same null
// pointer, which does no harm because Inert drops them without running them.
template <typename T>
TweenPtr ForNode(Node* node, const char* what, float duration, std::function<T()> getter,
                 std::function<void(const T&)> setter, const T& end) {
  if (!node) return Inert(what, duration);
  return Make<T>(Tweens(node->world()), std::move(getter), std::move(setter), end, duration, node);
}

// A property of a node that tweens read and write whole.
template <typename T>
struct NodeProperty {
  // Plain function pointers, filled from lambdas without captures, let the tables below be
  // constexpr and let the closures copy a whole property cheaply.
  T (*get)(const Node&);
  void (*set)(Node&, const T&);
};
constexpr NodeProperty<Vec3> kPosition{[](const Node& n) { return n.position(); },
                                       [](Node& n, const Vec3& v) { n.SetPosition(v); }};
constexpr NodeProperty<Vec3> kLocalPosition{[](const Node& n) { return n.localPosition(); },
                                            [](Node& n, const Vec3& v) { n.SetLocalPosition(v); }};
constexpr NodeProperty<Vec3> kLocalScale{[](const Node& n) { return n.localScale(); },
                                         [](Node& n, const Vec3& v) { n.SetLocalScale(v); }};
// Euler properties are blended as three separate numbers, while the rotation properties further
// down go through the quaternion blend. That choice of T is the whole difference between the two
// rotate modes.
constexpr NodeProperty<Vec3> kEuler{[](const Node& n) { return n.eulerAngles(); },
                                    [](Node& n, const Vec3& v) { n.SetEulerAngles(v); }};
constexpr NodeProperty<Vec3> kLocalEuler{[](const Node& n) { return n.localEulerAngles(); },
                                         [](Node& n, const Vec3& v) { n.SetLocalEulerAngles(v); }};
constexpr NodeProperty<Quat> kRotation{[](const Node& n) { return n.rotation(); },
                                       [](Node& n, const Quat& q) { n.SetRotation(q); }};
constexpr NodeProperty<Quat> kLocalRotation{[](const Node& n) { return n.localRotation(); },
                                            [](Node& n, const Quat& q) { n.SetLocalRotation(q); }};

template <typename T>
TweenPtr NodeWhole(Node* node, const char* what, NodeProperty<T> p, const T& to, float duration) {
  return ForNode<T>(
      node, what, duration, [node, p] { return p.get(*node); }, [node, p](const T& v) { p.set(*node, v); }, to);
}

// One axis of a vector property of a node.
TweenPtr NodeAxis(Node* node, const char* what, int axis, float to, float duration, NodeProperty<Vec3> p) {
  if (!node) return Inert(what, duration);
  return ForNode<float>(
      node, what, duration, [node, axis, p] { return p.get(*node)[axis]; },
      [node, axis, p](const float& v) {
        // Reads the vector afresh on each step and replaces one component, so an X tween and a Y
        // tween can run on the same node together. With a position of (1, 2, 3), axis 1 and v = 5,
        // the node is set to (1, 5, 3).
        Vec3 value = p.get(*node);
        value[axis] = v;
        p.set(*node, value);
      },
      to);
}

// Position along a polyline at a fraction of its length.
Vec3 PointAlong(const std::vector<Vec3>& pts, const std::vector<float>& cumulative, float u) {
  // cumulative[i] is the distance from the first point to pts[i], so both lists must have the same
  // length and neither may be empty. A total of zero means that the points coincide, and any of
  // them will do.
  if (pts.size() == 1 || cumulative.back() <= 0) return pts.back();
  // Clamping here keeps the node on the path when an easing curve goes below 0 or above 1.
  if (u <= 0) return pts.front();
  if (u >= 1) return pts.back();
  // For points (0,0,0), (3,0,0), (3,1,0) the distances are 0, 3, 4. At u = 0.875, at is 3.5, the
  // second segment matches, f is (3.5 - 3) / 1 = 0.5 and the result is (3, 0.5, 0).
  const float at = u * cumulative.back();
  for (std::size_t i = 1; i < pts.size(); ++i)
    if (at <= cumulative[i]) {
      const float len = cumulative[i] - cumulative[i - 1];
      // The test keeps two equal neighbouring points from causing a division by zero.
      const float f = len > 0 ? (at - cumulative[i - 1]) / len : 1.0f;
      return pts[i - 1] + (pts[i] - pts[i - 1]) * f;
    }
  return pts.back();
}

TweenPtr PathTween(Node* node, std::vector<Vec3> points, float duration, bool local) {
  const char* what = local ? "DoLocalPath" : "DoPath";
  if (!node) return Inert(what, duration);
  struct Path {
    std::vector<Vec3> points;  // the node's start first
    std::vector<float> cumulative;
  };
  // Shared between the two closures because the getter fills in what the setter reads, and
  // std::function copies its closure, so a Path held by value would split in two.
  auto path = std::make_shared<Path>();
  path->points = std::move(points);
  // Progress runs 0..1; the start is taken when the tween starts, like any start value.
  auto getter = [node, path, local] {
    // Inserting the start changes the list, so this getter must run once per tween; ValueTween's
    // captured_ flag sees to that. A second call would put another start point in front.
    path->points.insert(path->points.begin(), local ? node->localPosition() : node->position());
    path->cumulative.assign(1, 0.0f);
    // Adds up segment lengths so that equal progress covers equal distance, however unevenly the
    // points are spaced.
    for (std::size_t i = 1; i < path->points.size(); ++i)
      path->cumulative.push_back(path->cumulative.back() + glm::length(path->points[i] - path->points[i - 1]));
    return 0.0f;
  };
  auto setter = [node, path, local](const float& u) {
    // Before the getter has run there are no distances, and PointAlong would call back() on an
    // empty vector.
    if (path->cumulative.empty()) return;
    const Vec3 p = PointAlong(path->points, path->cumulative, u);
    if (local) node->SetLocalPosition(p);
    else node->SetPosition(p);
  };
  // The animated value is the fraction of the path, from the getter's 0 to 1, so easing acts on
  // distance travelled and not on each segment.
  return ForNode<float>(node, what, duration, getter, setter, 1.0f);
}

// Nodes and attached components lead to their own world. Anything else, including a null target or
// a component without a node, falls back to the current world if there is one. The result may be
// null, so callers must check it.
TweenManager* ManagerOf(const Object* target) {
  World* world = nullptr;
  if (auto* n = dynamic_cast<const Node*>(target)) world = &n->world();
  else if (auto* c = dynamic_cast<const Component*>(target); c && c->node()) world = &c->node()->world();
  else world = World::CurrentOrNull();
  return world ? world->FindService<TweenManager>() : nullptr;
}

}  // namespace

TweenManager& Tweens() { return World::Current().Service<TweenManager>(); }
TweenManager& Tweens(World& world) { return world.Service<TweenManager>(); }

SequencePtr NewSequence() { return NewSequence(World::Current()); }

SequencePtr NewSequence(World& world) {
  auto seq = std::make_shared<Sequence>();
  // The sequence is registered while still empty; parts appended afterwards are reached through
  // it.
  Tweens(world).Add(seq);
  return seq;
}

TweenPtr DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 Object* target) {
  std::function<void(const float&)> set;
  // Only a real setter is wrapped. A lambda around an empty one would look callable to ValueTween
  // and throw std::bad_function_call at the first step.
  if (setter) set = [s = std::move(setter)](const float& v) { s(v); };
  return Make<float>(Tweens(), std::move(getter), std::move(set), end, duration, target);
}

TweenPtr DoVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end, float duration,
                Object* target) {
  return Make<Vec2>(Tweens(), std::move(getter), std::move(setter), end, duration, target);
}

TweenPtr DoVec3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end, float duration,
                Object* target) {
  return Make<Vec3>(Tweens(), std::move(getter), std::move(setter), end, duration, target);
}

TweenPtr DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                 float duration, Object* target) {
  return Make<Color>(Tweens(), std::move(getter), std::move(setter), end, duration, target);
}

TweenPtr DoQuat(std::function<Quat()> getter, std::function<void(const Quat&)> setter, const Quat& end, float duration,
                Object* target) {
  return Make<Quat>(Tweens(), std::move(getter), std::move(setter), end, duration, target);
}

TweenPtr DoFade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha, float duration,
                Object* target) {
  // A fade has to read the colour in order to write it back, so lacking either function it becomes
  // a tween that only takes its time.
  if (!getter || !setter) return Make<float>(Tweens(), nullptr, nullptr, alpha, duration, target);
  // The getter is copied here because the setter closure below needs it as well; moving it would
  // leave one of them empty.
  auto get = [g = getter] { return g().a; };
  // Fetches the colour on every step, so a change made to red, green or blue during the fade is
  // kept. A colour of (1, 0.5, 0, 1) at a = 0.25 is written as (1, 0.5, 0, 0.25).
  auto set = [g = std::move(getter), s = std::move(setter)](const float& a) { s(g().WithAlpha(a)); };
  return Make<float>(Tweens(), get, set, alpha, duration, target);
}

TweenPtr DoFillAmount(std::function<float()> getter, std::function<void(float)> setter, float amount, float duration,
                      Object* target) {
  return DoFloat(std::move(getter), std::move(setter), amount, duration, target);
}

TweenPtr DoMove(Node* n, const Vec3& to, float d) { return NodeWhole(n, "DoMove", kPosition, to, d); }
TweenPtr DoMoveX(Node* n, float to, float d) { return NodeAxis(n, "DoMoveX", 0, to, d, kPosition); }
TweenPtr DoMoveY(Node* n, float to, float d) { return NodeAxis(n, "DoMoveY", 1, to, d, kPosition); }
TweenPtr DoMoveZ(Node* n, float to, float d) { return NodeAxis(n, "DoMoveZ", 2, to, d, kPosition); }

TweenPtr DoLocalMove(Node* n, const Vec3& to, float d) { return NodeWhole(n, "DoLocalMove", kLocalPosition, to, d); }
TweenPtr DoLocalMoveX(Node* n, float to, float d) { return NodeAxis(n, "DoLocalMoveX", 0, to, d, kLocalPosition); }
TweenPtr DoLocalMoveY(Node* n, float to, float d) { return NodeAxis(n, "DoLocalMoveY", 1, to, d, kLocalPosition); }
TweenPtr DoLocalMoveZ(Node* n, float to, float d) { return NodeAxis(n, "DoLocalMoveZ", 2, to, d, kLocalPosition); }

TweenPtr DoScale(Node* n, const Vec3& to, float d) { return NodeWhole(n, "DoScale", kLocalScale, to, d); }
TweenPtr DoScale(Node* n, float uniform, float d) { return DoScale(n, Vec3(uniform), d); }
TweenPtr DoScaleX(Node* n, float to, float d) { return NodeAxis(n, "DoScaleX", 0, to, d, kLocalScale); }
TweenPtr DoScaleY(Node* n, float to, float d) { return NodeAxis(n, "DoScaleY", 1, to, d, kLocalScale); }
TweenPtr DoScaleZ(Node* n, float to, float d) { return NodeAxis(n, "DoScaleZ", 2, to, d, kLocalScale); }

TweenPtr DoRotate(Node* n, const Vec3& eulerDegrees, float d, RotateMode mode) {
  // Angles must stay angles for full turns to count. As a quaternion, 720 degrees is the same
  // orientation as 0, so the other branch would see nothing to turn.
  if (mode == RotateMode::Euler) return NodeWhole(n, "DoRotate", kEuler, eulerDegrees, d);
  return DoRotateQuaternion(n, QuatFromEuler(eulerDegrees), d);
}

TweenPtr DoLocalRotate(Node* n, const Vec3& eulerDegrees, float d, RotateMode mode) {
  if (mode == RotateMode::Euler) return NodeWhole(n, "DoLocalRotate", kLocalEuler, eulerDegrees, d);
  return DoLocalRotateQuaternion(n, QuatFromEuler(eulerDegrees), d);
}

TweenPtr DoRotateQuaternion(Node* n, const Quat& to, float d) { return NodeWhole(n, "DoRotate", kRotation, to, d); }
TweenPtr DoLocalRotateQuaternion(Node* n, const Quat& to, float d) {
  return NodeWhole(n, "DoLocalRotate", kLocalRotation, to, d);
}

TweenPtr DoPath(Node* node, std::vector<Vec3> points, float duration) {
  return PathTween(node, std::move(points), duration, false);
}
TweenPtr DoLocalPath(Node* node, std::vector<Vec3> points, float duration) {
  return PathTween(node, std::move(points), duration, true);
}

int KillTweensOf(const Object* target, bool complete) {
  TweenManager* manager = ManagerOf(target);
  // Without a manager no tween can be running, so the count is 0.
  return manager ? manager->KillTweensOf(target, complete) : 0;
}

bool IsTweening(const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager && manager->IsTweening(target);
}

}  // namespace engine
