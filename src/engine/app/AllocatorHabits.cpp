#include "engine/app/AllocatorHabits.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void SetAllocatorHabits() {
#if defined(__GLIBC__)
  // Blocks from 256 KiB up (a 256 × 256 picture's pixels) get their own mapping, which
  // goes back to the system when freed; a fixed threshold also stops it from growing.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // Free memory at the top of a heap goes back once it passes 1 MiB.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  // The rasteriser's and the picture decoders' threads share two heaps instead of one each.
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace engine
