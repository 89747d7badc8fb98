#pragma once
// A piece of behaviour attached to a Node. The World calls its life-cycle hooks:
// Awake once when it first becomes active, OnEnable/OnDisable as it turns on and off,
// Start before its first frame, then Update, FixedUpdate (once per physics step) and
// LateUpdate, and OnDestroy when its node or it is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Node;
class World;
class Routine;
class RoutineHandle;
struct Collision2D;
class Collider2D;
class FieldReader;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  Node* node() const { return node_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs a step-wise routine owned by this component; it stops when the component is
  // destroyed or disabled with its node. The handle stops it early.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Destroys this component at the end of the frame.
  void Destroy();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that does not override one of these three is dropped from that hook's pass
  // after the first call (the base versions note it), so idle components cost nothing.
  virtual void Update() { frameHooks_ &= static_cast<unsigned char>(~kUpdateHook); }
  virtual void FixedUpdate() { frameHooks_ &= static_cast<unsigned char>(~kFixedUpdateHook); }
  virtual void LateUpdate() { frameHooks_ &= static_cast<unsigned char>(~kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Reads the fields authored for this component in an object template (see
  // engine/io/FieldReader.h). Runs before Awake.
  virtual void ReadFields(FieldReader&) {}

  // Physics reports, delivered after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;       // OnDestroy ran
  static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  unsigned char frameHooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;  // may still be overridden
  bool registered_ = false;
  // Its place in each of the world's hook passes (fixed update, update, late update).
  std::size_t passIndex_[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                               static_cast<std::size_t>(-1)};
};

}  // namespace engine
