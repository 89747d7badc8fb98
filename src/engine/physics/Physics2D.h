#pragma once
// The 2D physics of a world (world.Service<Physics2D>()), over Box2D. Units are metres and
// seconds, y up. Every game physics step (Time::fixedStep, 0.02 s) it
//   1. brings Box2D up to date: new or changed colliders, bodies and joints, nodes that
//      code moved, one-step forces and kinematic moves;
//   2. advances Box2D by subStepCount equal sub-steps (default 4 x 0.005 s), so fast
//      balls do not pass through thin walls; while a bullet body moves fast for its size
//      the step is cut finer, up to maxSubStepCount sub-steps, so that it travels at most
//      a quarter of its size per sub-step (Box2D's continuous collision ignores joints, and a
//      heavy ball could otherwise knock a hinged flipper aside and slip through it);
//   3. writes the bodies' poses back to their nodes;
//   4. delivers the contact reports gathered over all sub-steps, in the order they
//      happened, to the components of both nodes: OnCollisionEnter2D once when two solid
//      colliders start touching, OnTriggerEnter2D / OnTriggerExit2D when a trigger starts or
//      stops overlapping another collider. A trigger crossed within one step reports its
//      enter and its exit together. Reports are taken from a snapshot, so destroying or
//      disabling anything inside a report is safe; parties destroyed meanwhile are skipped.
//
// Layers: a collider collides with another only when the collision matrix allows their
// nodes' layers (0..31, all pairs on by default), for triggers too. Changing a node's
// layer or the matrix applies from the next step.
//
// As in Box2D, only pairs with at least one dynamic body meet: static and kinematic
// colliders never touch or report each other. Two triggers do report each other.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldService.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
struct b2RevoluteJointDef;

namespace engine {

class World;
class Node;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float distance = 0;
  float fraction = 0;  // of the cast length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public WorldService {
 public:
  explicit Physics2D(World& world);
  ~Physics2D() override;

  // Before the other services' step hooks.
  int order() const override { return -100; }

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // Box2D steps per game physics step (at least 1).
  int subStepCount() const { return subSteps_; }
  void SetSubStepCount(int n);
  // The most sub-steps a fast bullet may ask for in one game step.
  int maxSubStepCount() const { return maxSubSteps_; }
  void SetMaxSubStepCount(int n);
  // Sub-steps the last game step took.
  int lastSubStepCount() const { return lastSubSteps_; }
  void SetSolverIterations(int velocityIterations, int positionIterations);
  // Hits slower than this (m/s) do not bounce (for shapes made from now on).
  float bounceThreshold() const { return bounceThreshold_; }
  void SetBounceThreshold(float metresPerSecond);

  // Collision matrix.
  bool GetLayerCollision(int a, int b) const { return layers_.Collides(a, b); }
  void SetLayerCollision(int a, int b, bool collide);
  const LayerCollisionMatrix& layerMatrix() const { return layers_; }
  // Applies an authored table (see PhysicsLayers.h). A malformed one is refused with one
  // error line naming `source`, and the matrix stays as it was.
  bool LoadLayerMatrix(const nlohmann::json& doc, std::string_view source = "layer matrix");

  // Every collider containing the point whose node layer is in layerMask, triggers
  // included, in the order the colliders were created.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers,
                                           bool includeTriggers = true);
  // The first of those, or null.
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // The nearest collider a ray from origin along direction meets within distance. A ray
  // starting inside a shape does not hit that shape.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = kAllLayers,
                       bool includeTriggers = false);

  // One game physics step (what OnFixedStep does).
  void Step();
  // Brings Box2D up to date with the nodes and components now (queries do this too).
  void SyncNow();

  void OnFixedStep(World&) override { Step(); }
  void OnShutdown(World&) override;

  World& world() const { return *world_; }
  b2World& box2d() { return *b2world_; }
  // Seconds one game physics step lasts.
  float stepTime() const;
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  // Takes an item out of one of the lists below in constant time.
  template <typename T>
  static void SwapRemove(std::vector<T*>& list, T* item);
  static void ApplyHingeSettings(b2RevoluteJointDef& def, HingeJoint2D* j);
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class HingeJoint2D;
  class Callbacks;

  struct PairKey {
    std::uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    Collider2D* first = nullptr;  // the older collider
    Collider2D* second = nullptr;
    int solidContacts = 0;
    int triggerContacts = 0;
    bool triggerReported = false;  // an enter was delivered, its exit not yet
    bool triggerBegan = false;     // started overlapping since the last delivery
    bool solidBegan = false;       // started touching since the last delivery
    bool listed = false;           // waiting in touched_
    Collision2D hit;               // the first touch, seen from `first`
  };
  enum class ReportKind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Report {
    ReportKind kind;
    Ref<Collider2D> self, other;
    Ref<Rigidbody2D> selfBody, otherBody;
    Collision2D hit;  // seen from self
  };

  // Called by the components.
  void AddCollider(Collider2D* c);
  // With deliver, overlapped triggers report their exit before this returns.
  void RemoveCollider(Collider2D* c, bool deliver);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb, bool deliver);
  void MarkCarriedShapesChanged(Rigidbody2D* rb);
  void SetBodySimulated(Rigidbody2D* rb, bool on);
  void SetBodyType(Rigidbody2D* rb);
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);
  // Makes the joint again in the same place, dropping the impulses Box2D carries over.
  void RemakeJoint(HingeJoint2D* j);
  void ApplyBodySettings(Rigidbody2D* rb);
  int SubStepsFor(float step) const;
  void ApplyMass(Rigidbody2D* rb);

  // Box2D callbacks (only bookkeeping, never game code).
  void OnBeginContact(b2Contact* contact);
  void OnEndContact(b2Contact* contact);
  void OnJointGone(b2Joint* joint);
  void OnFixtureGone(b2Fixture* fixture);

  void SyncBodyPose(Rigidbody2D* rb);
  void SyncCollider(Collider2D* c);
  void SyncJoint(HingeJoint2D* j);
  void BuildCollider(Collider2D* c, Rigidbody2D* target);
  void DestroyFixtures(Collider2D* c);
  Rigidbody2D* FindCarrier(const Collider2D* c) const;
  template <typename Fixtures>
  void WakeAroundFixtures(b2Body* body, const Fixtures& fixtures);
  void WakeAround(b2Body* body);
  void WakeAround(const Collider2D* c);
  b2Body* BodyOf(const Collider2D* c) const;
  void Refilter(Collider2D* c);
  void WritePose(Rigidbody2D* rb);

  Pair& PairOf(Collider2D* a, Collider2D* b, PairKey& key);
  void Touch(const PairKey& key, Pair& p);
  void DropPairsOf(const Collider2D* c);
  void CollectReports();
  void Queue(ReportKind kind, Collider2D* self, Collider2D* other, const Collision2D* hitForSelf);
  void Deliver();
  void DeliverOne(const Report& r);

  void OnLayerChanged(Node* n);
  void OnReparented(Node* n);

  World* world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> b2world_;
  b2Body* ground_ = nullptr;        // what world-hinged joints hold on to
  b2Body* sharedStatic_ = nullptr;  // carries the static colliders that never moved
  LayerCollisionMatrix layers_;
  int subSteps_ = 4;
  int maxSubSteps_ = 32;
  int lastSubSteps_ = 0;
  int dampedFor_ = 4;         // sub-step count the bodies' damping was worked out for
  float dampedStep_ = 0.02f;  // and the game step
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  float bounceThreshold_ = 1.0f;

  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<HingeJoint2D*> joints_;

  std::map<PairKey, Pair> pairs_;
  std::vector<PairKey> touched_;  // pairs whose contacts changed, first change first
  std::deque<Report> reports_;

  bool stepping_ = false;
  bool syncing_ = false;
  bool delivering_ = false;
  bool shuttingDown_ = false;
  SubscriptionId layerSub_ = 0;
  SubscriptionId parentSub_ = 0;
};

}  // namespace engine
