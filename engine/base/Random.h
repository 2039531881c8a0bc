#pragma once
// The engine's seedable random generator (one shared stream, like a game engine's Random class),
// and a small generator type for code that wants its own stream.
#include <cstdint>

namespace engine {

// xoshiro128** : fast, small state, good statistical quality; identical on every platform.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0x9E3779B9u) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  // Uniform in [0, 1).
  float Value01();
  // Uniform in [0, 1] (both ends possible), like an engine's Random.value.
  float ValueInclusive();
  // Uniform in [min, max) for ints (min when max <= min); [min, max] for floats.
  int Range(int min, int max);
  float Range(float min, float max);

 private:
  uint32_t _s[4];
};

// The engine's shared generator. Seeded once at start-up (--seed, or the clock otherwise).
namespace Random {
RandomGenerator& Shared();
void InitState(uint32_t seed);
float Value();  // [0, 1]
int Range(int min, int max);
float Range(float min, float max);
// A seed for generators that would be "seeded from the clock": with a fixed start-up seed these come
// from the shared stream instead, so runs replay.
uint32_t ClockSeed();
// True when the process was started with a fixed seed.
bool IsSeeded();
void SetSeeded(bool seeded);
}  // namespace Random

}  // namespace engine
