/*
 * Cuts a half block's X and Z ranges down to the boxes one order may fill, then lists the grid
 * spots of a box and puts them in random order. A range is a vec2 whose x is the low end and y the
 * high end. The shuffle draws from the shared generator; the other functions depend on their
 * arguments alone.
 */
#include "game/spawning/SpawnLayout.h"

#include <cmath>
#include <utility>

#include "core/timing/Rnd.h"

namespace game::SpawnLayout {

namespace {
float Lerp(glm::vec2 r, float t) { return r.x + (r.y - r.x) * t; }
glm::vec2 Sub(glm::vec2 r, float from, float to) { return {Lerp(r, from), Lerp(r, to)}; }
}  // namespace

glm::vec2 ZRangeForDepth(ESpawnDepth depth, glm::vec2 z) {
  float mid = (z.x + z.y) * 0.5f;
  switch (depth) {
    // For a range of 0 to 19 the middle is 9.5, so Forward gives 0 to 9.5 and Back 9.5 to 19.
    case ESpawnDepth::Forward:
      return {z.x, mid};
    case ESpawnDepth::Back:
      return {mid, z.y};
    default:
      return z;
  }
}

std::vector<Part> Parts(ESpawnZone zone, float count, float multiplier, glm::vec2 x) {
  if (count <= 0) return {};
  const float a = count * multiplier;
  const auto whole = [](float v) { return static_cast<int>(std::floor(v)); };
  switch (zone) {
    case ESpawnZone::XOX: {
      // With a = 5.5 the left gets floor(2.75) = 2 and the right floor(3.5) = 3, which keeps the
      // total at floor(5.5) = 5.
      float left = std::floor(a * 0.5f);
      return {{Sub(x, 0, 1.0f / 3), whole(left)}, {Sub(x, 2.0f / 3, 1), whole(a - left)}};
    }
    case ESpawnZone::XXX:
      return {{Sub(x, 0, 1), whole(a)}};
    case ESpawnZone::XXO:
      return {{Sub(x, 0, 2.0f / 3), whole(a)}};
    case ESpawnZone::OXX:
      return {{Sub(x, 1.0f / 3, 1), whole(a)}};
    case ESpawnZone::XOO:
      return {{Sub(x, 0, 1.0f / 3), whole(a)}};
    case ESpawnZone::OXO:
      return {{Sub(x, 1.0f / 3, 2.0f / 3), whole(a)}};
    case ESpawnZone::OOX:
      return {{Sub(x, 2.0f / 3, 1), whole(a)}};
  }
  return {};
}

std::vector<glm::vec3> GridSpots(glm::vec2 x, glm::vec2 z) {
  std::vector<glm::vec3> out;
  // Count the steps rather than accumulate, so long ranges do not drift.
  for (int i = 0;; ++i) {
    float px = x.x + kGridStep * static_cast<float>(i);
    // Written as a negated "less than" so that a NaN bound also ends the loop.
    if (!(px < x.y)) break;
    for (int j = 0;; ++j) {
      float pz = z.x + kGridStep * static_cast<float>(j);
      if (!(pz < z.y)) break;
      out.emplace_back(px, 0.0f, pz);
    }
  }
  return out;
}

void ShuffleUniform(std::vector<glm::vec3>& spots) {
  // The size becomes an int before the subtraction, so an empty list starts at -1 and skips the
  // loop.
  for (int i = static_cast<int>(spots.size()) - 1; i >= 1; --i)
    std::swap(spots[static_cast<size_t>(i)], spots[static_cast<size_t>(core::Rnd::Next(0, i + 1))]);
}

// Block 2, back half, offset 10: 76 + 10 + 19 = 105 metres.
float HalfBlockDistance(int blockIndex, bool isFront, float curveOffset) {
  return static_cast<float>(blockIndex) * kBlockLength + curveOffset + (isFront ? 0.0f : kHalfBlockLength);
}

}  // namespace game::SpawnLayout
