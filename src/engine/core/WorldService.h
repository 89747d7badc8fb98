#pragma once
// A per-world engine service (physics, tweens, rendering, preferences…) with hooks
// into the phases of a frame. Services run their hooks in ascending order().
namespace engine {

class World;

class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual int order() const { return 0; }
  // Once per physics step, after the components' FixedUpdate.
  virtual void OnFixedStep(World&) {}
  // Every frame, after the components' Update.
  virtual void OnUpdate(World&) {}
  // Every frame, after the components' LateUpdate.
  virtual void OnLateUpdate(World&) {}
  // Drawing, after late update.
  virtual void OnRender(World&) {}
  // At the end of the frame, before deferred destroys.
  virtual void OnEndOfFrame(World&) {}
  // When the world shuts down, before any node is freed.
  virtual void OnShutdown(World&) {}
};

}  // namespace engine
