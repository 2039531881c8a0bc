#pragma once
// The game's shared random numbers (one generator, seeded from the engine's seed source on first use).
#include "engine/base/Random.h"

namespace core {

class Rnd {
 public:
  // from + (to - from) * u, u uniform in [0, 1).
  static float Next(float from, float to);
  // Uniform in [from, to), the upper bound excluded; `from` when to <= from.
  static int Next(int from, int to);
  // True when Next(0, 2) gives 0.
  static bool Bool();
  // Re-seeds the shared generator (--seed, tests).
  static void Seed(uint32_t seed);
  static engine::RandomGenerator& Generator();
};

}  // namespace core
