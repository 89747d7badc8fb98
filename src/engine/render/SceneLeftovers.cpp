#include "engine/render/SceneLeftovers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Sandbox.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

void SceneLeftovers::OnEndOfFrame(World& world) {
  if (InSandbox()) return;  // a look-ahead copy frees nothing of the game's
  const Scene* active = world.activeScene();
  if (active != seen_) {
    // The scenes before and after a change exist together for a moment, so two active
    // scenes one after the other never share an address.
    seen_ = active;
    period_ = Texture::BeginUsePeriod();
    countdown_ = kFramesAfterChange;
    return;
  }
  if (countdown_ <= 0 || --countdown_ > 0) return;
  lastResources_ = Resources::Get().ReleaseUnused();
  lastGpuCopies_ = Texture::ReleaseGpuCopiesUnusedSince(period_);
#if defined(__GLIBC__)
  malloc_trim(0);  // the left scene's memory, freed inside the heaps, goes back to the system
#endif
  ++sweeps_;
}

}  // namespace engine
