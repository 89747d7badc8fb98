/*
 * Keeps one generator behind both Range overloads, so every draw shifts the results of the draws
 * after it.
 */
#include "table/cells/CellRandom.h"

namespace cell_random {

std::mt19937& Engine() {
  static std::mt19937 engine(20261222u);
  return engine;
}

void Seed(std::uint32_t seed) { Engine().seed(seed); }

int Range(int count) {
  // A count of 1 also returns here without a draw, leaving the sequence where it was.
  if (count <= 1) return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(Engine());
}

float Range(float lo, float hi) {
  // The negated test catches NaN bounds as well as an empty range.
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Engine());
}

}  // namespace cell_random
