/*
 * Forwards every draw to one generator, a function-local static built and clock-seeded by
 * whichever call comes first, Seed included.
 */
#include "core/timing/Rnd.h"

namespace core {

engine::RandomGenerator& Rnd::Generator() {
  static engine::RandomGenerator g(engine::Random::ClockSeed());
  return g;
}
float Rnd::Next(float from, float to) { return from + (to - from) * Generator().Value01(); }
int Rnd::Next(int from, int to) { return Generator().Range(from, to); }
bool Rnd::Bool() { return Next(0, 2) == 0; }
void Rnd::Seed(uint32_t seed) { Generator().Seed(seed); }

}  // namespace core
