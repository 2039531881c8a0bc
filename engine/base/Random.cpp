/*
 * Implements a four-word generator and the one shared instance behind the Random functions. Every
 * value comes from NextU32, so the same seed and the same order of calls give the same results;
 * adding or removing a draw shifts all later ones.
 */
#include "engine/base/Random.h"

#include <chrono>

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
  uint64_t x = seed;
  for (auto& s : _s) s = SplitMix(x);
  // NextU32 only shifts, xors, rotates and multiplies, so an all-zero state would yield zero
  // forever.
  if (!(_s[0] | _s[1] | _s[2] | _s[3])) _s[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
  const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

// The top 24 bits fit a float exactly; the largest result is 16777215/16777216, just below 1.
float RandomGenerator::Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
float RandomGenerator::ValueInclusive() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f); }

int RandomGenerator::Range(int min, int max) {
  // Returns without drawing, so an empty range does not advance the stream.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply and shift scales the draw: with min 0, max 10 and a draw of 0x80000000, (2^31 * 10)
  // >> 32 gives 5. The 64-bit span keeps max - min from overflowing.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * ValueInclusive(); }

namespace Random {
namespace {
bool g_seeded = false;
}
RandomGenerator& Shared() {
  static RandomGenerator g(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}
void InitState(uint32_t seed) { Shared().Seed(seed); }
float Value() { return Shared().ValueInclusive(); }
int Range(int min, int max) { return Shared().Range(min, max); }
float Range(float min, float max) { return Shared().Range(min, max); }
uint32_t ClockSeed() {
  if (g_seeded) return Shared().NextU32();
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                               Shared().NextU32());
}
bool IsSeeded() { return g_seeded; }
// Sets only the flag; InitState is what seeds the stream, and it leaves the flag alone.
void SetSeeded(bool seeded) { g_seeded = seeded; }
}  // namespace Random

}  // namespace engine
