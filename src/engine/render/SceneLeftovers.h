#pragma once
// Lets go of what only a left scene drew. Some frames after each scene change (once the
// old scene's objects are gone), the pictures in the resource cache that nothing holds
// any more leave it, and every picture the new scene has not drawn since it became
// active gives up its GPU copy (objects that outlive scenes, like the level menu's
// progress pictures, keep theirs only while they are shown). What is asked for again is
// read or uploaded again. One per world: world.Service<SceneLeftovers>().
#include <cstdint>

#include "engine/core/WorldService.h"

namespace engine {

class Scene;

class SceneLeftovers : public WorldService {
 public:
  explicit SceneLeftovers(World&) {}

  // Frames after a scene change before the sweep.
  static constexpr int kFramesAfterChange = 30;

  // Sweeps done so far, and what the last one let go (tests and benchmarks).
  int sweeps() const { return sweeps_; }
  int lastReleasedResources() const { return lastResources_; }
  int lastReleasedGpuCopies() const { return lastGpuCopies_; }

  void OnEndOfFrame(World& world) override;

 private:
  const Scene* seen_ = nullptr;
  std::uint64_t period_ = 0;
  int countdown_ = 0;
  int sweeps_ = 0;
  int lastResources_ = 0;
  int lastGpuCopies_ = 0;
};

}  // namespace engine
