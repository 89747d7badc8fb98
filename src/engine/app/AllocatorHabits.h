#pragma once
// How the C library's allocator treats the game's memory. The game's large blocks are
// pictures: decoded pixels that live for a moment between the file and the GPU, and the
// driver's copies (a software rasteriser keeps every texture in process memory). By
// default the allocator raises its threshold for giving such blocks their own mapping
// each time one is freed, so later pictures land in its heaps and what they leave behind
// stays resident; and every thread that allocates gets a heap of its own. Call once at
// the very start, before any thread exists.
namespace engine {

void SetAllocatorHabits();

}  // namespace engine
