/*
 * Lays a road with dashed centre line, then a sidewalk and a row of buildings on each side. One
 * generator seeded from `seed` serves both sides in turn, so adding, removing or reordering a draw
 * alters the buildings after it.
 */
#include "game/art/StreetBlock.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"

namespace game {

using engine::Material;
using engine::MeshBuilders::AddPart;

void BuildStreetBlock(engine::GameObject& target, float length, float width, uint32_t seed) {
  engine::RandomGenerator rng(seed);
  auto road = Material::Flat({0.22f, 0.22f, 0.24f, 1});
  auto walk = Material::Flat({0.45f, 0.44f, 0.42f, 1});
  auto line = Material::Flat({0.8f, 0.75f, 0.5f, 1});
  const glm::vec4 walls[] = {
      {0.5f, 0.36f, 0.3f, 1}, {0.42f, 0.45f, 0.5f, 1}, {0.55f, 0.5f, 0.4f, 1}, {0.35f, 0.33f, 0.3f, 1}};
  AddPart(target, "Road", "Plane", {width, 0, length}, {0, 0, length * 0.5f}, road);
  for (float z = 2; z < length; z += 6)
    AddPart(target, "Line", "Box", {0.15f, 0.02f, 2.5f}, {0, 0.01f, z}, line);
  float sw = 3.0f;
  for (int side = -1; side <= 1; side += 2) {
    float x = side * (width * 0.5f + sw * 0.5f);
    AddPart(target, side < 0 ? "WalkL" : "WalkR", "Box", {sw, 0.2f, length}, {x, 0.1f, length * 0.5f}, walk);
    // Leaving a remainder of 1 or less unbuilt keeps each box deeper than 0.6 once the 0.4 gap is
    // taken off.
    for (float z = 0; z < length - 1;) {
      float depth = rng.Range(6.0f, 12.0f);
      // Cuts the last building to fit: at z = 95 of 100, a drawn depth of 8 becomes 5.
      depth = std::min(depth, length - z);
      float h = rng.Range(5.0f, 16.0f);
      float bw = rng.Range(6.0f, 9.0f);
      float bx = side * (width * 0.5f + sw + bw * 0.5f);
      AddPart(target, "Building", "Box", {bw, h, depth - 0.4f}, {bx, h * 0.5f, z + depth * 0.5f},
              Material::Flat(walls[rng.Range(0, 4)]));
      z += depth;
    }
  }
}

}  // namespace game
