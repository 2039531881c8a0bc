#pragma once
// One block of the street the runs are assembled from.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// One street block along +Z from z = 0 to `length`: road, two sidewalks and a row of buildings on
// each side (sizes and colours from `seed`), as child objects of `target`.
void BuildStreetBlock(engine::GameObject& target, float length, float width, uint32_t seed);

}  // namespace game
