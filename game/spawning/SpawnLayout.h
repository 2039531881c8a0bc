#pragma once
// The arithmetic of laying orders out on a half block: Z range by depth, X thirds by lane pattern,
// counts per part, the grid of candidate spots and the uniform shuffle. Pure functions, no scene.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/spawning/SpawnToZone.h"

namespace game::SpawnLayout {

// Metres of one block and of half a block along the street.
inline constexpr float kBlockLength = 38.0f;
inline constexpr float kHalfBlockLength = 19.0f;
// Candidate spots lie on a grid of this step; each is tested with a box of these half extents whose
// centre is kSpotCenterHeight above the ground.
inline constexpr float kGridStep = 1.6f;
inline constexpr glm::vec3 kSpotHalfExtents{0.8f, 1.45f, 0.8f};
inline constexpr float kSpotCenterHeight = 1.5f;

// The Z range (near, far) an order of `depth` uses inside the half block's range `z`.
glm::vec2 ZRangeForDepth(ESpawnDepth depth, glm::vec2 z);

// One part of an order: an X range and how many objects go there.
struct Part {
  glm::vec2 x;
  int count = 0;
};
// The parts of an order of `count` × `multiplier` in pattern `zone` across the X range `x`: one part, or
// two for X_X (floor(a / 2) on the left, the rest on the right). None for a count ≤ 0 or a pattern
// outside the table.
std::vector<Part> Parts(ESpawnZone zone, float count, float multiplier, glm::vec2 x);

// Candidate spots of a box: x from x.low in steps of 1.6 while below x.high, the same for z; on the ground.
std::vector<glm::vec3> GridSpots(glm::vec2 x, glm::vec2 z);

// Fisher–Yates with the shared generator: every order equally likely.
void ShuffleUniform(std::vector<glm::vec3>& spots);

// The distance the providers are asked about for a half block.
float HalfBlockDistance(int blockIndex, bool isFront, float curveOffset);

}  // namespace game::SpawnLayout
