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
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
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
  std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
