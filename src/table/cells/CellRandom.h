#pragma once
// The seeded random source of the painted picture (blot choice and placement, the
// direction movers start in), so a table plays the same for the same seed.
#include <cstdint>
#include <random>

namespace cell_random {

std::mt19937& Engine();
void Seed(std::uint32_t seed);
// An integer in [0, count) (0 when count is 0 or less).
int Range(int count);
// A float in [lo, hi].
float Range(float lo, float hi);

}  // namespace cell_random
