/*
 * Keeps a Box2D world in step with the node tree and turns its contacts into component calls.
 * Colliders, bodies and hinges register and are marked dirty; SyncNow then builds or moves their
 * Box2D counterparts: body poses first, then colliders, joints and masses. Step syncs, applies
 * queued impulses and moves, runs the sub-steps, writes poses back to the nodes and then sends out
 * reports. Contact callbacks merely count and record per collider pair, because Box2D is locked
 * while it steps; CollectReports turns those records into queued reports and Deliver hands them
 * out. Queries sync first too, so they see nodes moved since the last step.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kTwoPi = 6.283185307179586f;
// Node-to-body maps closer than this are the same shape (no rebuild).
constexpr float kShapeTolerance = 1e-4f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
// Brings an angle into the range from minus pi to pi, so a difference of two angles becomes the
// shortest turn: 350 degrees comes out as -10.
float WrapAngle(float a) { return std::remainder(a, kTwoPi); }

// A node's pose in the table plane: position and turn about z in radians.
struct Pose2 {
  Vec2 p;
  float angle;
};

// Measures the turn about z by seeing where the x axis ends up, so it also gives an answer for a
// node that is tilted out of the plane.
float TurnOf(const Quat& q) {
  const Vec3 right = q * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

Pose2 PoseOf(const Node* n) {
  const Vec3 pos = n->position();
  return {{pos.x, pos.y}, TurnOf(n->rotation())};
}

// Maps the node's own coordinates (scale included) into the body's.
Affine2 NodeToBody(const Node* n, const b2Body* body) {
  // The matrix is indexed column first: columns 0 and 1 are the node's x and y axes with scale,
  // column 3 its position. Each is turned back by the body's rotation, the position after the
  // body's own is subtracted. With the body at (2, 0) turned 90 degrees, a node at (2, 3) differs
  // by (0, 3) and maps to (3, 0).
  const Mat4 m = n->localToWorld();
  const b2Transform& xf = body->GetTransform();
  const b2Rot q = xf.q;
  auto unrotate = [&](Vec2 v) { return Vec2(q.c * v.x + q.s * v.y, -q.s * v.x + q.c * v.y); };
  Affine2 a;
  a.c0 = unrotate({m[0][0], m[0][1]});
  a.c1 = unrotate({m[1][0], m[1][1]});
  a.t = unrotate(Vec2(m[3][0], m[3][1]) - FromB2(xf.p));
  return a;
}

// The collision seen from the other side.
Collision2D Flipped(const Collision2D& h) {
  Collision2D f = h;
  f.normal = -h.normal;
  f.relativeVelocity = -h.relativeVelocity;
  for (auto& c : f.contacts) c.normal = -c.normal;
  return f;
}

// Wakes the non-static bodies whose broad-phase boxes meet the queried area. Those boxes are
// padded, so a body close by may be woken without touching. Returning true keeps the query going.
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    return true;
  }
};

}  // namespace

// Takes an item out of one of the world's lists in constant time: the last item moves
// into its place and learns its new index.
template <typename T>
void Physics2D::SwapRemove(std::vector<T*>& list, T* item) {
  // The item must be in this list, with index_ still correct. Removing A from [A, B, C] gives [C,
  // B] with C's index_ set to 0; removing the last item just overwrites it with itself before the
  // pop. The order changes, so don't call this while iterating over the same list.
  T* last = list.back();
  list[item->index_] = last;
  last->index_ = item->index_;
  list.pop_back();
}

// The hinge's limits and motor (authored in degrees) and its owner, into a joint definition.
void Physics2D::ApplyHingeSettings(b2RevoluteJointDef& def, HingeJoint2D* j) {
  def.enableLimit = j->useLimits_;
  // Box2D needs the lower limit not to exceed the upper one, so limits authored the wrong way
  // round are sorted: min 30 and max -30 become -30 to 30 degrees, or about -0.52 to 0.52 radians.
  def.lowerAngle = std::min(j->limits_.min, j->limits_.max) / kDegPerRad;
  def.upperAngle = std::max(j->limits_.min, j->limits_.max) / kDegPerRad;
  def.enableMotor = j->useMotor_;
  def.motorSpeed = j->motor_.motorSpeed / kDegPerRad;
  def.maxMotorTorque = j->motor_.maxMotorTorque;
  def.userData.pointer = reinterpret_cast<uintptr_t>(j);
}

// Forwards Box2D's listener calls to the owning Physics2D. The SayGoodbye calls come when a body's
// destruction takes its joints and fixtures with it, not when a joint or fixture is destroyed
// directly, so code that does the latter must clear its own pointers.
class Physics2D::Callbacks final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit Callbacks(Physics2D& p) : p_(p) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // This replaces Box2D's default filter, so the category, mask and group bits of fixtures play
    // no part; the layer matrix decides. A fixture without a collider behind it collides with
    // everything.
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return p_.layers_.Collides(ca->node()->layer(), cb->node()->layer());
  }
  void BeginContact(b2Contact* c) override { p_.OnBeginContact(c); }
  void EndContact(b2Contact* c) override { p_.OnEndContact(c); }
  void SayGoodbye(b2Joint* j) override { p_.OnJointGone(j); }
  void SayGoodbye(b2Fixture* f) override { p_.OnFixtureGone(f); }

 private:
  Physics2D& p_;
};

Physics2D::Physics2D(World& world)
    : world_(&world),
      callbacks_(std::make_unique<Callbacks>(*this)),
      b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  // Box2D keeps these as plain pointers, so callbacks_ has to stay alive as long as the world uses
  // it.
  b2world_->SetContactListener(callbacks_.get());
  b2world_->SetContactFilter(callbacks_.get());
  b2world_->SetDestructionListener(callbacks_.get());
  b2BodyDef def;
  ground_ = b2world_->CreateBody(&def);
  // Separate from ground_: a world-hinged flipper must still collide with the walls.
  sharedStatic_ = b2world_->CreateBody(&def);
  layerSub_ = world.eventLayerChanged.Subscribe([this](Node* n) { OnLayerChanged(n); });
  parentSub_ = world.eventReparented.Subscribe([this](Node* n) { OnReparented(n); });
}

Physics2D::~Physics2D() {
  // Unsubscribe first: both handlers capture this object and would otherwise be called after it is
  // gone.
  world_->eventLayerChanged.Unsubscribe(layerSub_);
  world_->eventReparented.Unsubscribe(parentSub_);
  // Whatever is still registered forgets this world; Box2D frees the rest at once.
  for (Collider2D* c : colliders_) {
    // Clearing physics_ makes a later removal by the component do nothing, and the Box2D pointers
    // are cleared because the objects behind them go with the world below.
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->onShared_ = false;
    c->attached_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
  }
  for (HingeJoint2D* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
  }
  b2world_.reset();
}

// ---- settings ----

Vec2 Physics2D::gravity() const { return FromB2(b2world_->GetGravity()); }

void Physics2D::SetGravity(Vec2 g) {
  // A NaN or infinite gravity would spread into every moving body's velocity, so it is ignored.
  // Sleeping dynamic bodies are woken below because Box2D doesn't apply gravity to them while they
  // sleep.
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
  b2world_->SetGravity(ToB2(g));
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

void Physics2D::SetSubStepCount(int n) {
  subSteps_ = std::clamp(n, 1, 64);
  // The upper limit is raised along with the base count, so subSteps_ <= maxSubSteps_ holds.
  // SetMaxSubStepCount relies on the base being at most 64, which keeps its clamp range of
  // subSteps_ to 256 valid.
  maxSubSteps_ = std::max(maxSubSteps_, subSteps_);
  // Damping depends on the number of sub-steps, so it is worked out again for each body. Step does
  // the same if it ends up choosing a different count.
  dampedFor_ = subSteps_;
  for (Rigidbody2D* rb : bodies_) ApplyBodySettings(rb);
}

void Physics2D::SetMaxSubStepCount(int n) { maxSubSteps_ = std::clamp(n, subSteps_, 256); }

namespace {

// How far the body's surface can be from its origin, and its smallest solid half extent.
void MeasureBody(const b2Body* b, float& reach, float& size) {
  // With the identity transform the boxes are in body coordinates, so the farthest of a box's four
  // corners bounds how far the shape reaches from the body's origin, whatever its angle. That is
  // an upper bound: a circle's box corner lies outside the circle.
  reach = 0;
  size = 0;
  b2Transform identity;
  identity.SetIdentity();
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, identity, i);
      reach = std::max({reach, box.lowerBound.Length(), box.upperBound.Length(),
                        b2Vec2(box.lowerBound.x, box.upperBound.y).Length(),
                        b2Vec2(box.upperBound.x, box.lowerBound.y).Length()});
      // Sensors and walls add to the reach but not to the size, since they have no solid
      // thickness. Size stays 0 for a body without solid shapes, and SubStepsFor then skips it.
      if (f->IsSensor() || shape->GetType() == b2Shape::e_edge || shape->GetType() == b2Shape::e_chain) continue;
      const b2Vec2 e = box.GetExtents();
      const float half = std::min(e.x, e.y);
      size = size == 0 ? half : std::min(size, half);
    }
  }
}

}  // namespace

// Raises the sub-step count so that no awake bullet crosses more than half its smallest half
// extent per sub-step, as far as maxSubSteps_ allows. Without an awake dynamic bullet the base
// count is used.
int Physics2D::SubStepsFor(float step) const {
  int n = std::max(1, subSteps_);
  // The fastest surface of the other moving bodies (a swinging flipper's tip).
  float others = 0;
  bool anyBullet = false;
  for (const Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
    if (b->IsBullet() && b->GetType() == b2_dynamicBody) {
      anyBullet = true;
      continue;
    }
    float reach, size;
    MeasureBody(b, reach, size);
    // A point at distance r from the origin moves at most at the linear speed plus the angular
    // speed times r, so this bounds the speed of the body's surface.
    others = std::max(others, b->GetLinearVelocity().Length() + std::fabs(b->GetAngularVelocity()) * reach);
  }
  if (!anyBullet) return n;
  for (const Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b || !b->IsBullet() || !b->IsEnabled() || !b->IsAwake() || b->GetType() != b2_dynamicBody) continue;
    float reach, size;
    MeasureBody(b, reach, size);
    if (size <= 0) continue;
    // Worst case: the bullet and the fastest other body head straight at each other. With half
    // extent 0.1, speeds 10 and 4 and a step of 0.02, travel is 0.28; divided by 0.05 that is 5.6,
    // so 6 sub-steps are wanted. A base count of 4 would be raised to 6, one of 8 would stay.
    const float travel = (b->GetLinearVelocity().Length() + others) * step;
    const float wanted = std::ceil(travel / (0.5f * size));  // a quarter of its full size
    if (wanted > static_cast<float>(n)) n = static_cast<int>(std::min(wanted, static_cast<float>(maxSubSteps_)));
  }
  return std::clamp(n, 1, std::max(1, maxSubSteps_));
}

void Physics2D::SetSolverIterations(int velocityIterations, int positionIterations) {
  velocityIterations_ = std::max(1, velocityIterations);
  positionIterations_ = std::max(1, positionIterations);
}

void Physics2D::SetBounceThreshold(float metresPerSecond) {
  if (std::isfinite(metresPerSecond)) bounceThreshold_ = std::max(0.0f, metresPerSecond);
}

float Physics2D::stepTime() const { return static_cast<float>(world_->time().fixedStep); }

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  // Nothing happens for a layer whose LayerBit is zero or when the setting is unchanged; otherwise
  // the contacts of all registered colliders must be filtered again.
  if (!LayerBit(a) || !LayerBit(b) || layers_.Collides(a, b) == collide) return;
  layers_.Set(a, b, collide);
  for (Collider2D* c : colliders_) Refilter(c);
}

bool Physics2D::LoadLayerMatrix(const nlohmann::json& doc, std::string_view source) {
  std::string error;
  const LayerCollisionMatrix before = layers_;
  if (!layers_.Load(doc, &error)) {
    LogError(std::string(source) + ": " + error);
    return false;
  }
  // Refiltering touches every fixture and wakes bodies around them, so it is skipped when the
  // loaded matrix equals the old one.
  if (!(before == layers_))
    for (Collider2D* c : colliders_) Refilter(c);
  return true;
}

// ---- registration ----

void Physics2D::AddCollider(Collider2D* c) {
  // Registration creates no fixtures; it sets the two flags and SyncCollider builds at the next
  // sync. A collider that is already registered is left alone.
  if (c->physics_) return;
  c->physics_ = this;
  c->index_ = colliders_.size();
  colliders_.push_back(c);
  c->needsResolve_ = true;
  c->needsBuild_ = true;
}

void Physics2D::RemoveCollider(Collider2D* c, bool deliver) {
  if (c->physics_ != this) return;
  DropPairsOf(c);  // queues the exits while the collider still knows its body
  // Destroying fixtures makes Box2D call OnEndContact for touching ones. The pairs are already
  // gone by then, so those calls find nothing and no exit is reported twice.
  DestroyFixtures(c);
  c->onShared_ = false;
  if (c->ownBody_) {
    b2world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  // The body has lost shapes, so its mass centre and inertia are worked out again now rather than
  // at the next sync.
  if (Rigidbody2D* rb = c->attached_) ApplyMass(rb);
  c->attached_ = nullptr;
  SwapRemove(colliders_, c);
  c->physics_ = nullptr;
  // With deliver false the exits stay queued until the next Deliver call.
  if (deliver) Deliver();
}

void Physics2D::AddBody(Rigidbody2D* rb) {
  if (rb->physics_) return;
  rb->physics_ = this;
  rb->index_ = bodies_.size();
  bodies_.push_back(rb);

  const Pose2 pose = PoseOf(rb->node());
  b2BodyDef def;
  def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody;
  def.position = ToB2(pose.p);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_ / kDegPerRad;
  def.enabled = rb->simulated_;
  def.bullet = rb->bullet_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = b2world_->CreateBody(&def);
  // The body was just made from the node's current pose, so this version counts as synced and the
  // next SyncBodyPose has nothing to do.
  rb->syncedVersion_ = rb->node()->poseVersion();
  rb->massDirty_ = true;
  ApplyBodySettings(rb);
  // Colliders below now ride on this body (or on a nearer one further down).
  for (Collider2D* c : colliders_)
    if (c->node()->IsChildOf(rb->node())) c->needsResolve_ = true;
}

void Physics2D::RemoveBody(Rigidbody2D* rb, bool deliver) {
  if (rb->physics_ != this) return;
  if (rb->body_) {
    // The velocities are saved because AddBody starts a new body from these fields, so a body
    // taken out and put back carries on at its old speed.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kDegPerRad;
  }
  std::vector<Collider2D*> carried;
  for (Collider2D* c : colliders_)
    if (c->attached_ == rb) carried.push_back(c);
  // Exits must be queued before attached_ is cleared below, because Queue copies the bodies from
  // it. The fixtures in turn have to go before DestroyBody, since DestroyFixtures works through
  // their body.
  for (Collider2D* c : carried) DropPairsOf(c);
  for (Collider2D* c : carried) {
    DestroyFixtures(c);
    c->attached_ = nullptr;
    c->needsResolve_ = true;
    c->needsBuild_ = true;
  }
  if (rb->body_) {
    b2world_->DestroyBody(rb->body_);  // its joints say goodbye and wait to be made again
    rb->body_ = nullptr;
  }
  SwapRemove(bodies_, rb);
  rb->physics_ = nullptr;
  rb->moveTarget_.reset();
  rb->moveAngle_.reset();
  if (deliver) Deliver();
}

void Physics2D::MarkCarriedShapesChanged(Rigidbody2D* rb) {
  for (Collider2D* c : colliders_)
    if (c->attached_ == rb) c->needsBuild_ = true;
}

void Physics2D::SetBodySimulated(Rigidbody2D* rb, bool on) {
  b2Body* b = rb->body_;
  if (!b || b->IsEnabled() == on) return;
  // Disabling a body makes Box2D end its contacts. Dropping the pairs first queues the trigger
  // exits, which Deliver sends once the body is off.
  if (!on)
    for (Collider2D* c : colliders_)
      if (c->attached_ == rb) DropPairsOf(c);
  b->SetEnabled(on);
  if (on) {
    rb->syncedVersion_ = 0;  // catch up with the node at the next step
    b->SetAwake(true);
  }
  Deliver();
}

void Physics2D::SetBodyType(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  const b2BodyType type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                          : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                        : b2_staticBody;
  if (b->GetType() == type) return;
  // Box2D drops the body's contacts here; the ones still touching come back at the next
  // step, so no report is given for them.
  b->SetType(type);
  ApplyBodySettings(rb);
  ApplyMass(rb);
}

void Physics2D::AddJoint(HingeJoint2D* j) {
  if (j->physics_) return;
  j->physics_ = this;
  j->index_ = joints_.size();
  joints_.push_back(j);
  j->needsBuild_ = true;
}

void Physics2D::RemoveJoint(HingeJoint2D* j) {
  if (j->physics_ != this) return;
  if (j->joint_) {
    // DestroyJoint doesn't lead to OnJointGone, so joint_ is cleared by hand.
    b2world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  SwapRemove(joints_, j);
  j->physics_ = nullptr;
}

// Replaces a joint with a fresh one that carries over no motor or limit impulses. Anchors and
// reference angle are copied from the old joint, so jointAngle keeps its zero; going through
// SyncJoint would make the current pose the new zero, and a flipper standing at 30 degrees would
// suddenly read 0. The values must be read before the old joint is destroyed.
void Physics2D::RemakeJoint(HingeJoint2D* j) {
  b2RevoluteJoint* old = j->joint_;
  if (!old || j->physics_ != this) return;
  b2RevoluteJointDef def;
  def.bodyA = old->GetBodyA();
  def.bodyB = old->GetBodyB();
  def.localAnchorA = old->GetLocalAnchorA();
  def.localAnchorB = old->GetLocalAnchorB();
  def.referenceAngle = old->GetReferenceAngle();
  def.collideConnected = old->GetCollideConnected();
  ApplyHingeSettings(def, j);
  b2world_->DestroyJoint(old);
  j->joint_ = static_cast<b2RevoluteJoint*>(b2world_->CreateJoint(&def));
  def.bodyA->SetAwake(true);
  def.bodyB->SetAwake(true);
}

void Physics2D::ApplyBodySettings(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  b->SetFixedRotation((rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
  b->SetGravityScale(rb->gravityScale_);
  b->SetBullet(rb->bullet_);
  // Box2D damps by 1 / (1 + h * c) each sub-step; choose c so a whole game step damps
  // by 1 / (1 + step * drag), whatever the number of sub-steps.
  const float step = stepTime();
  const int n = std::max(1, dampedFor_);
  auto perSubStep = [&](float drag) {
    if (drag <= 0 || step <= 0) return 0.0f;
    if (n == 1) return drag;
    const float h = step / static_cast<float>(n);
    // Solves (1 + h * c)^n = 1 + step * drag for c. With step 0.02, drag 5 and n 4, the whole step
    // divides speed by 1.1, each sub-step by 1.1^(1/4) = 1.0241, and with h = 0.005 that gives c
    // of about 4.82.
    return (std::pow(1.0f + step * drag, 1.0f / static_cast<float>(n)) - 1.0f) / h;
  };
  b->SetLinearDamping(perSubStep(rb->drag_));
  b->SetAngularDamping(perSubStep(rb->angularDrag_));
  // Fixed rotation stops torques from changing the spin, but a spin the body already has would go
  // on, so it is cleared.
  if ((rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0) b->SetAngularVelocity(0);
  // Box2D weighs a body again by its shapes' areas when its rotation is frozen or freed.
  ApplyMass(rb);
}

// Gives the body exactly mass_, spread as its shapes' areas suggest. A body that isn't dynamic
// just has its dirty flag cleared.
void Physics2D::ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  rb->massDirty_ = false;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // solid shapes weigh by area, triggers and walls nothing
  b2MassData from;
  b->GetMassData(&from);
  b2MassData to;
  to.mass = rb->mass_;
  if (from.mass > 0) {
    const float cc = b2Dot(from.center, from.center);
    to.center = from.center;
    // Box2D gives and takes inertia about the body's origin. The part due to the centre's offset
    // is removed, the rest scaled to the new mass, and the offset added back. From mass 2, centre
    // (1, 0) and inertia 3 to mass 4: (3 - 2) * 2 + 4 * 1 = 6.
    to.I = (from.I - from.mass * cc) * (rb->mass_ / from.mass) + rb->mass_ * cc;
  } else {
    to.center.SetZero();
    // Without solid shapes there is nothing to derive an inertia from; the body keeps its mass at
    // the origin and torques don't turn it.
    to.I = 0;
  }
  b->SetMassData(&to);
}

// ---- keeping Box2D up to date ----

Rigidbody2D* Physics2D::FindCarrier(const Collider2D* c) const {
  // The search starts at the collider's own node and goes up, so the nearest body wins. Bodies not
  // registered here or without a Box2D body are passed over, and the collider rides on one further
  // up or on none.
  for (const Node* n = c->node(); n; n = n->parent())
    for (Rigidbody2D* rb : n->GetComponents<Rigidbody2D>())
      if (rb->physics_ == this && rb->body_) return rb;
  return nullptr;
}

void Physics2D::DestroyFixtures(Collider2D* c) {
  if (c->fixtures_.empty()) return;
  // A collider's fixtures all sit on one body, so the first one's body serves for all. The list is
  // emptied before anything is destroyed, so it holds no dead pointers while contact callbacks
  // run.
  b2Body* body = c->fixtures_.front()->GetBody();
  std::vector<b2Fixture*> fixtures;
  fixtures.swap(c->fixtures_);
  for (b2Fixture* f : fixtures) body->DestroyFixture(f);
  if (c->attached_) c->attached_->massDirty_ = true;
}

void Physics2D::BuildCollider(Collider2D* c, Rigidbody2D* target) {
  DestroyFixtures(c);
  c->onShared_ = false;
  b2Body* body = nullptr;
  // A collider lives in one of three places: on its carrier's body, on the shared static body if
  // it has no carrier and hasn't moved, or on a static body of its own once moves_ is set.
  // ownBody_ can be destroyed here because its fixtures went above.
  if (target || !c->moves_) {
    if (c->ownBody_) {
      b2world_->DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
    }
    if (target) {
      body = target->body_;
      target->massDirty_ = true;
    } else {
      body = sharedStatic_;
      c->onShared_ = true;
    }
  } else {
    const Pose2 pose = PoseOf(c->node());
    if (!c->ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(pose.p);
      def.angle = pose.angle;
      c->ownBody_ = b2world_->CreateBody(&def);
    } else {
      c->ownBody_->SetTransform(ToB2(pose.p), pose.angle);
    }
    body = c->ownBody_;
  }
  // The former carrier has lost this collider and must be weighed again at the end of the sync.
  if (c->attached_ && c->attached_ != target) c->attached_->massDirty_ = true;
  c->attached_ = target;
  c->needsBuild_ = false;
  c->needsResolve_ = false;
  c->checkedVersion_ = c->node()->poseVersion();

  const Affine2 map = NodeToBody(c->node(), body);
  // SyncCollider compares later maps with this one to tell whether the shapes still fit the body.
  c->builtMap_ = map;
  LocalShapes local;
  c->CollectShapes(local);

  const PhysicsMaterial2D material = c->effectiveMaterial();
  b2FixtureDef def;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.restitutionThreshold = bounceThreshold_;
  def.isSensor = c->isTrigger_;
  // Density 1 makes Box2D weigh shapes by area; ApplyMass then scales the total to the body's
  // mass_. Triggers weigh nothing.
  def.density = c->isTrigger_ ? 0.0f : 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  auto add = [&](const b2Shape& shape) {
    // CreateFixture copies the shape, so the callers can pass one from the stack.
    def.shape = &shape;
    c->fixtures_.push_back(body->CreateFixture(&def));
  };

  // A Box2D circle can't become an ellipse, so its radius is scaled by this single factor even
  // when the node is scaled unevenly. Polygons and walls are mapped point by point instead.
  const float stretch = map.MaxScale();
  for (const auto& circle : local.circles) {
    b2CircleShape s;
    // A circle or polygon whose maker function returns false gets no fixture; the remaining shapes
    // are still built.
    if (MakeCircle(map.Apply(circle.center), circle.radius * stretch, s)) add(s);
  }
  std::vector<Vec2> pts;
  for (const auto& poly : local.polygons) {
    pts.clear();
    for (Vec2 p : poly) pts.push_back(map.Apply(p));
    b2PolygonShape s;
    if (MakeConvexPolygon(pts, s)) add(s);
  }
  for (const auto& chain : local.chains) {
    LocalShapes::Chain mapped = chain;
    for (Vec2& p : mapped.points) p = map.Apply(p);
    // A mirrored node keeps the wall's stopping side where it was authored.
    if (map.Mirrors() && !chain.twoSided) std::reverse(mapped.points.begin(), mapped.points.end());
    EmitChainShapes(mapped, add);
  }
  WakeAround(c);
}

void Physics2D::SyncBodyPose(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  const unsigned v = rb->node()->poseVersion();
  if (v == rb->syncedVersion_) return;
  rb->syncedVersion_ = v;
  const Pose2 pose = PoseOf(rb->node());
  // The node's angle has no count of whole turns while the body's has. A body at 370 degrees whose
  // node reads 20 gets a turn of 10 and ends at 380, instead of spinning back by 350.
  const float turn = WrapAngle(pose.angle - b->GetAngle());
  if (pose.p.x == b->GetPosition().x && pose.p.y == b->GetPosition().y && std::fabs(turn) < 1e-6f) return;
  b->SetTransform(ToB2(pose.p), b->GetAngle() + turn);  // keeps the count of whole turns
  WakeAround(b);
}

void Physics2D::SyncCollider(Collider2D* c) {
  if (c->needsResolve_) {
    c->needsResolve_ = false;
    Rigidbody2D* carrier = FindCarrier(c);
    // Rebuild when the carrier changed, or when there is none and the collider has no static home
    // yet. A reparenting that leaves the carrier the same falls through to the cheaper checks
    // below.
    if (carrier != c->attached_ || (!carrier && !c->ownBody_ && !c->onShared_)) c->needsBuild_ = true;
  }
  if (c->needsBuild_) {
    BuildCollider(c, FindCarrier(c));
    return;
  }
  const unsigned v = c->node()->poseVersion();
  if (v == c->checkedVersion_) return;
  c->checkedVersion_ = v;
  b2Body* body = BodyOf(c);
  if (!body) {
    BuildCollider(c, FindCarrier(c));
    return;
  }
  if (c->onShared_) {
    // On the shared body, which stays at the origin, a node's move shows up as a changed map. This
    // costs one rebuild; later moves of the collider's own body need just a SetTransform.
    if (!NodeToBody(c->node(), body).NearlyEquals(c->builtMap_, kShapeTolerance)) {
      c->moves_ = true;  // moved by code: give it a body of its own to move from now on
      BuildCollider(c, nullptr);
    }
    return;
  }
  bool moved = false;
  if (!c->attached_) {
    const Pose2 pose = PoseOf(c->node());
    if (pose.p.x != body->GetPosition().x || pose.p.y != body->GetPosition().y ||
        std::fabs(WrapAngle(pose.angle - body->GetAngle())) > 1e-6f) {
      body->SetTransform(ToB2(pose.p), pose.angle);
      moved = true;
    }
  }
  // A node moving rigidly with its body keeps the same map, so normal motion causes no rebuild.
  // This holds only if the body has its new pose already, which is why SyncNow does bodies before
  // colliders and the own body is moved just above.
  if (!NodeToBody(c->node(), body).NearlyEquals(c->builtMap_, kShapeTolerance)) {
    BuildCollider(c, c->attached_);  // scaled, or moved against its body
    return;
  }
  if (moved) WakeAround(c);
}

void Physics2D::SyncJoint(HingeJoint2D* j) {
  if (!j->needsBuild_ || j->joint_) return;
  Rigidbody2D* own = nullptr;
  for (Rigidbody2D* rb : j->node()->GetComponents<Rigidbody2D>())
    if (rb->physics_ == this && rb->body_) {
      own = rb;
      break;
    }
  // Leaving with needsBuild_ still set makes every sync try again until the body exists.
  if (!own) return;
  b2Body* other = ground_;
  // hasConnected_ tells a hinge to the world from one whose connected body is gone or not
  // registered. The latter waits instead of being pinned to the world.
  if (j->hasConnected_) {
    Rigidbody2D* cb = j->connected_.Get();
    if (!cb || cb == own || cb->physics_ != this || !cb->body_) return;
    other = cb->body_;
  }
  const Vec3 w = j->node()->TransformPoint(Vec3(j->anchor_.x, j->anchor_.y, 0));
  const b2Vec2 worldAnchor(w.x, w.y);
  b2RevoluteJointDef def;
  def.bodyA = own->body_;
  def.bodyB = other;
  def.localAnchorA = def.bodyA->GetLocalPoint(worldAnchor);
  def.localAnchorB = j->autoConnectedAnchor_ ? def.bodyB->GetLocalPoint(worldAnchor) : ToB2(j->connectedAnchor_);
  // The angle is measured from this difference, so the joint reads 0 in the pose it is made in.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.collideConnected = j->enableCollision_;
  ApplyHingeSettings(def, j);
  j->joint_ = static_cast<b2RevoluteJoint*>(b2world_->CreateJoint(&def));
  if (j->autoConnectedAnchor_) j->connectedAnchor_ = FromB2(def.localAnchorB);
  j->needsBuild_ = false;
}

void Physics2D::SyncNow() {
  // While stepping, Box2D is locked and bodies or fixtures can't be created or moved; syncing_
  // stops a sync from starting inside another.
  if (syncing_ || stepping_) return;
  syncing_ = true;
  for (Rigidbody2D* rb : bodies_) SyncBodyPose(rb);
  // Going by index keeps the loop valid if the list grows meanwhile. Masses come last because
  // building colliders marks bodies as dirty.
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
  for (HingeJoint2D* j : joints_) SyncJoint(j);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(rb);
  syncing_ = false;
}

b2Body* Physics2D::BodyOf(const Collider2D* c) const {
  if (c->attached_) return c->attached_->body_;
  if (c->ownBody_) return c->ownBody_;
  return c->onShared_ ? sharedStatic_ : nullptr;
}

namespace {

// Bounds of the given fixtures of a body, in world space; false when there are none.
template <typename Fixtures>
bool FixtureBounds(const Fixtures& fixtures, const b2Transform& xf, b2AABB& box) {
  bool any = false;
  for (const b2Fixture* f : fixtures)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, xf, i);
      if (any) {
        box.Combine(a);
      } else {
        box = a;
        any = true;
      }
    }
  return any;
}

}  // namespace

// A moving body is woken itself; a static one wakes whatever rests on its fixtures.
template <typename Fixtures>
void Physics2D::WakeAroundFixtures(b2Body* body, const Fixtures& fixtures) {
  if (!body) return;
  if (body->GetType() != b2_staticBody) {
    body->SetAwake(true);
    return;
  }
  b2AABB box;
  if (!FixtureBounds(fixtures, body->GetTransform(), box)) return;
  WakeQuery q;
  b2world_->QueryAABB(&q, box);
}

void Physics2D::WakeAround(b2Body* body) {
  if (!body) return;
  std::vector<const b2Fixture*> all;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) all.push_back(f);
  WakeAroundFixtures(body, all);
}

void Physics2D::WakeAround(const Collider2D* c) { WakeAroundFixtures(BodyOf(c), c->fixtures_); }

void Physics2D::Refilter(Collider2D* c) {
  // Box2D flags the existing contacts and looks for new pairs; ShouldCollide is asked again during
  // the next step.
  for (b2Fixture* f : c->fixtures_) f->Refilter();
  WakeAround(c);
}

void Physics2D::OnLayerChanged(Node* n) {
  for (Collider2D* c : n->GetComponents<Collider2D>())
    if (c->physics_ == this) Refilter(c);
}

void Physics2D::OnReparented(Node* n) {
  // Only the flag is set here; the next sync looks for the carrier and rebuilds if it has changed.
  for (Collider2D* c : colliders_)
    if (c->node()->IsChildOf(n)) c->needsResolve_ = true;
}

// ---- stepping ----

void Physics2D::WritePose(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  // A sleeping, disabled or static body hasn't been moved by the solver, so its node is left
  // alone.
  if (!b || b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) return;
  Node* n = rb->node();
  const b2Vec2 bp = b->GetPosition();
  const Vec3 pos = n->position();
  // Box2D knows nothing of z, so the node keeps its own. The rotation below is likewise changed by
  // a turn about z in front of the old one, which keeps any tilt.
  if (pos.x != bp.x || pos.y != bp.y) n->SetPosition(Vec3(bp.x, bp.y, pos.z));
  const Quat q = n->rotation();
  const float turn = WrapAngle(b->GetAngle() - TurnOf(q));
  if (std::fabs(turn) > 1e-7f) n->SetRotation(glm::angleAxis(turn, Vec3(0, 0, 1)) * q);
  // Writing the pose raises the node's version; taking it over here keeps the next SyncBodyPose
  // from treating the physics' own move as one made by game code.
  rb->syncedVersion_ = n->poseVersion();
}

void Physics2D::Step() {
  if (stepping_ || shuttingDown_) return;
  SyncNow();
  const float step = stepTime();
  if (!(step > 0)) return;
  using namespace RigidbodyConstraints2D;

  std::vector<Rigidbody2D*> frozen;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    // Impulses gathered since the last step are applied once and cleared, also on bodies that
    // aren't dynamic, where they have no effect. Disabled bodies were skipped above and keep
    // theirs.
    if (rb->pendingImpulse_.x != 0 || rb->pendingImpulse_.y != 0) {
      if (b->GetType() == b2_dynamicBody) b->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
      rb->pendingImpulse_ = {0, 0};
    }
    if (rb->moveTarget_ || rb->moveAngle_) {
      // A kinematic body travels to its target at the speed that gets it there in one step, so it
      // pushes what is in its way: from 1 to 1.5 in 0.02 s is 25 m/s. Other bodies jump straight
      // to the target.
      if (b->GetType() == b2_kinematicBody) {
        if (rb->moveTarget_) b->SetLinearVelocity(ToB2((*rb->moveTarget_ - FromB2(b->GetPosition())) / step));
        if (rb->moveAngle_) b->SetAngularVelocity((*rb->moveAngle_ - b->GetAngle()) / step);
        b->SetAwake(true);
      } else {
        b->SetTransform(rb->moveTarget_ ? ToB2(*rb->moveTarget_) : b->GetPosition(),
                        rb->moveAngle_ ? *rb->moveAngle_ : b->GetAngle());
        b->SetAwake(true);
        rb->moveTarget_.reset();
        rb->moveAngle_.reset();
      }
    }
    if (b->GetType() == b2_dynamicBody && (rb->constraints_ & FreezePosition) != 0) {
      // Taken after any jump above, so a frozen body is held at the place it was moved to.
      rb->frozenAt_ = FromB2(b->GetPosition());
      frozen.push_back(rb);
    }
  }

  // Runs around each sub-step: before it, to remove velocity along frozen axes, and after it with
  // snap, to also undo any drift that gravity or contacts caused there.
  auto holdFrozen = [&](bool snap) {
    for (Rigidbody2D* rb : frozen) {
      b2Body* b = rb->body_;
      b2Vec2 v = b->GetLinearVelocity();
      b2Vec2 p = b->GetPosition();
      if (rb->constraints_ & FreezePositionX) {
        v.x = 0;
        p.x = rb->frozenAt_.x;
      }
      if (rb->constraints_ & FreezePositionY) {
        v.y = 0;
        p.y = rb->frozenAt_.y;
      }
      b->SetLinearVelocity(v);
      if (snap && (p.x != b->GetPosition().x || p.y != b->GetPosition().y)) b->SetTransform(p, b->GetAngle());
    }
  };

  // After the impulses, so a ball just shot counts at its new speed.
  const int n = SubStepsFor(step);
  const float h = step / static_cast<float>(n);
  lastSubSteps_ = n;
  // The per-sub-step damping was worked out for another count or step length, so it has to be
  // redone before stepping.
  if (n != dampedFor_ || step != dampedStep_) {
    dampedFor_ = n;
    dampedStep_ = step;
    for (Rigidbody2D* rb : bodies_) ApplyBodySettings(rb);
  }

  stepping_ = true;
  for (int i = 0; i < n; ++i) {
    holdFrozen(false);
    b2world_->Step(h, velocityIterations_, positionIterations_);
    holdFrozen(true);
  }
  stepping_ = false;

  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (b->GetType() == b2_kinematicBody && (rb->moveTarget_ || rb->moveAngle_)) {
      // Put the body exactly on its target, whatever rounding or Box2D's speed limit left over,
      // and stop what was driven; otherwise it would coast on in the next step.
      b->SetTransform(rb->moveTarget_ ? ToB2(*rb->moveTarget_) : b->GetPosition(),
                      rb->moveAngle_ ? *rb->moveAngle_ : b->GetAngle());
      if (rb->moveTarget_) b->SetLinearVelocity(b2Vec2(0, 0));
      if (rb->moveAngle_) b->SetAngularVelocity(0);
      rb->moveTarget_.reset();
      rb->moveAngle_.reset();
    }
    WritePose(rb);
  }
  // Reports go out after all poses are written and the loops over bodies_ are done, so receivers
  // see the final poses and may add or remove bodies.
  CollectReports();
  Deliver();
}

void Physics2D::OnShutdown(World&) {
  shuttingDown_ = true;
  reports_.clear();
}

// ---- contacts ----

Physics2D::Pair& Physics2D::PairOf(Collider2D* a, Collider2D* b, PairKey& key) {
  // Ordering by id gives both orders of a pair the same key, so ids 7 and 3 give {3, 7}, and
  // `first` is the collider with the lower id. Callers must use `first` rather than their own
  // argument order.
  if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
  key = {a->InstanceId(), b->InstanceId()};
  auto [it, inserted] = pairs_.try_emplace(key);
  if (inserted) {
    it->second.first = a;
    it->second.second = b;
  }
  return it->second;
}

void Physics2D::Touch(const PairKey& key, Pair& p) {
  // Lists a pair once per round however many contacts change; CollectReports clears the flag.
  if (p.listed) return;
  p.listed = true;
  touched_.push_back(key);
}

void Physics2D::OnBeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  PairKey key;
  Pair& p = PairOf(ca, cb, key);
  if (fa->IsSensor() || fb->IsSensor()) {
    // Counts are per collider pair, not per fixture: a collider of two polygons landing on a wall
    // gives two contacts but one enter. triggerBegan remembers a touch that may be over again
    // before the step ends.
    if (p.triggerContacts++ == 0) p.triggerBegan = true;
  } else if (p.solidContacts++ == 0 && !p.solidBegan) {
    p.solidBegan = true;
    // Everything is recorded now, before the solver changes the velocities.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int count = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    const bool aIsFirst = ca == p.first;
    // Box2D's normal points from fixture A to fixture B, so it is turned round when A belongs to
    // `first`. The relative velocity below follows the same idea: the second collider's velocity
    // minus the first's.
    const Vec2 normal = aIsFirst ? -FromB2(wm.normal) : FromB2(wm.normal);  // towards `first`
    Collision2D& hit = p.hit;
    hit = Collision2D{};
    hit.contactCount = count;
    for (int i = 0; i < count; ++i) hit.contacts[i] = {FromB2(wm.points[i]), normal, wm.separations[i]};
    const b2Vec2 at = count > 0 ? wm.points[0] : 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
    hit.point = FromB2(at);
    hit.normal = normal;
    const Vec2 va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    const Vec2 vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    hit.relativeVelocity = aIsFirst ? vb - va : va - vb;
    hit.relativeSpeed = glm::length(hit.relativeVelocity);
  }
  Touch(key, p);
}

void Physics2D::OnEndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const Collider2D* ca = ColliderOf(fa);
  const Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  const PairKey key{std::min(ca->InstanceId(), cb->InstanceId()), std::max(ca->InstanceId(), cb->InstanceId())};
  auto it = pairs_.find(key);
  // The pair may have been dropped already. Looking it up with find rather than PairOf avoids
  // creating it again.
  if (it == pairs_.end()) return;
  Pair& p = it->second;
  int& count = fa->IsSensor() || fb->IsSensor() ? p.triggerContacts : p.solidContacts;
  count = std::max(0, count - 1);
  // The pair isn't erased here, since an enter may still wait to be reported; CollectReports
  // erases it once both counts are 0.
  Touch(key, p);
}

void Physics2D::OnJointGone(b2Joint* joint) {
  auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
  // Box2D is destroying the joint along with one of its bodies. needsBuild_ lets SyncJoint make it
  // again when both bodies are there.
  if (j && j->joint_ == joint) {
    j->joint_ = nullptr;
    j->needsBuild_ = true;
  }
}

void Physics2D::OnFixtureGone(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

void Physics2D::DropPairsOf(const Collider2D* c) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.first != c && p.second != c) {
      ++it;
      continue;
    }
    // Receivers that were told of an enter get their exit. Keys left in touched_ do no harm,
    // because CollectReports skips those it can't find.
    if (p.triggerReported) {
      Queue(ReportKind::TriggerExit, p.first, p.second, nullptr);
      Queue(ReportKind::TriggerExit, p.second, p.first, nullptr);
    }
    it = pairs_.erase(it);
  }
}

void Physics2D::Queue(ReportKind kind, Collider2D* self, Collider2D* other, const Collision2D* hitForSelf) {
  // The bodies are noted now because attached_ may change before delivery. Everything is held
  // through Ref, so something destroyed meanwhile reads as null instead of dangling.
  Report r{kind,
           Ref<Collider2D>(self),
           Ref<Collider2D>(other),
           Ref<Rigidbody2D>(self->attached_),
           Ref<Rigidbody2D>(other->attached_),
           hitForSelf ? *hitForSelf : Collision2D{}};
  reports_.push_back(std::move(r));
}

void Physics2D::CollectReports() {
  std::vector<PairKey> keys;
  keys.swap(touched_);
  for (const PairKey& key : keys) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    if (!p.listed) continue;  // already looked at through an older entry
    p.listed = false;
    if (p.solidBegan) {
      p.solidBegan = false;
      const Collision2D forSecond = Flipped(p.hit);
      Queue(ReportKind::CollisionEnter, p.first, p.second, &p.hit);
      Queue(ReportKind::CollisionEnter, p.second, p.first, &forSecond);
    }
    const bool overlapping = p.triggerContacts > 0;
    // A ball that crosses a thin trigger within one step has triggerBegan set but no contacts
    // left: it gets an enter and then an exit. One that leaves and comes back within a step was
    // reported and still overlaps, so it gets neither.
    const bool enter = !p.triggerReported && (overlapping || p.triggerBegan);
    const bool exit = p.triggerReported ? !overlapping : (!overlapping && p.triggerBegan);
    if (enter) {
      Queue(ReportKind::TriggerEnter, p.first, p.second, nullptr);
      Queue(ReportKind::TriggerEnter, p.second, p.first, nullptr);
    }
    if (exit) {
      Queue(ReportKind::TriggerExit, p.first, p.second, nullptr);
      Queue(ReportKind::TriggerExit, p.second, p.first, nullptr);
    }
    p.triggerReported = overlapping;
    p.triggerBegan = false;
    if (p.solidContacts == 0 && p.triggerContacts == 0) pairs_.erase(it);
  }
}

void Physics2D::Deliver() {
  if (shuttingDown_) {
    reports_.clear();
    return;
  }
  if (delivering_) return;  // the delivery in progress picks the new reports up
  delivering_ = true;
  // Clears the flag on the way out even if a receiver throws; otherwise no later report would be
  // delivered.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  while (!reports_.empty()) {
    // Taken off the queue before delivery, because receivers can cause new reports to be queued.
    // The loop goes on until those are sent too.
    const Report r = std::move(reports_.front());
    reports_.pop_front();
    DeliverOne(r);
    if (shuttingDown_) {
      reports_.clear();
      break;
    }
  }
}

void Physics2D::DeliverOne(const Report& r) {
  Collider2D* self = r.self.Get();
  if (!self || !r.other.Get()) return;
  Node* own = self->node();
  Rigidbody2D* body = r.selfBody.Get();
  // The receivers are noted up front as Refs, since a call may add or destroy components. The
  // collider's own node comes first, then its body's node if that is a different one.
  std::vector<Ref<Component>> targets;
  targets.reserve(own->components().size() + 2);
  for (const auto& comp : own->components()) targets.emplace_back(comp.get());
  if (body && body->node() != own)
    for (const auto& comp : body->node()->components()) targets.emplace_back(comp.get());

  for (const Ref<Component>& t : targets) {
    Component* comp = t.Get();
    if (!comp || !comp->IsActiveAndEnabled()) continue;
    self = r.self.Get();
    Collider2D* other = r.other.Get();
    if (!self || !other) return;  // destroyed by an earlier receiver
    switch (r.kind) {
      case ReportKind::CollisionEnter: {
        // Each receiver gets a fresh copy with its links looked up now; a body destroyed since the
        // contact shows as null.
        Collision2D c = r.hit;
        c.node = other->node();
        c.collider = other;
        c.rigidbody = r.otherBody.Get();
        c.ownCollider = self;
        c.ownRigidbody = r.selfBody.Get();
        comp->OnCollisionEnter2D(c);
        break;
      }
      case ReportKind::TriggerEnter: comp->OnTriggerEnter2D(other); break;
      case ReportKind::TriggerExit: comp->OnTriggerExit2D(other); break;
    }
  }
}

// ---- queries ----

namespace {

class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, std::uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!c || (!triggers_ && f->IsSensor()) || !(mask_ & LayerBit(c->node()->layer()))) return true;
    // The tree query compares boxes only, so the shape itself is tested here. Box2D's edges and
    // chains contain no points, so walls are not found. A collider with several matching fixtures
    // is listed once.
    if (!f->TestPoint(p_)) return true;
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  b2Vec2 p_;
  std::uint32_t mask_;
  bool triggers_;
};

class RayQuery final : public b2RayCastCallback {
 public:
  RayQuery(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D ignore this fixture and go on with the ray unchanged.
    if (!c || (!triggers_ && f->IsSensor()) || !(mask_ & LayerBit(c->node()->layer()))) return -1.0f;
    hit.collider = c;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    // Returning the fraction shortens the ray to this hit, so Box2D reports nearer ones from then
    // on and the last one kept is the nearest. A hit at 0.6 followed by one at 0.3 leaves 0.3.
    return fraction;
  }
  RaycastHit2D hit;

 private:
  std::uint32_t mask_;
  bool triggers_;
};

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask, bool includeTriggers) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  SyncNow();
  PointQuery q(ToB2(point), layerMask, includeTriggers);
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  b2world_->QueryAABB(&q, box);
  // Box2D finds fixtures in tree order; sorting by id makes the result repeatable, and
  // OverlapPoint returns the one with the lowest id.
  std::sort(q.found.begin(), q.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
  return std::move(q.found);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers) {
  auto all = OverlapPointAll(point, layerMask, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                bool includeTriggers) {
  const float len = glm::length(direction);
  // Written as !(x > 0) so that NaN is refused along with zero and negative values.
  if (!(len > 0) || !(distance > 0) || !std::isfinite(distance) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return {};
  SyncNow();
  const Vec2 end = origin + direction / len * distance;
  RayQuery q(layerMask, includeTriggers);
  b2world_->RayCast(&q, ToB2(origin), ToB2(end));
  // The direction was normalised, so the ray is exactly `distance` long and the fraction scales
  // directly: 0.25 of 8 is 2.
  if (q.hit.collider) q.hit.distance = q.hit.fraction * distance;
  return q.hit;
}

}  // namespace engine
