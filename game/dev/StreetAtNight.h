#pragma once
// The Gallery's "Street at night" corner: a lamp-lit, rainy street with a car, a fence, a tree,
// barrels, zombies of three kinds and the hero firing at them (muzzle flash, casings, blood, sparks),
// under a night sky with fog. Opened with `dreadlane --scene StreetAtNight` or from the Gallery's
// button; the render benchmark builds it bigger.
#include <cstdint>

namespace engine {
class Scene;
}

namespace game {

struct StreetAtNightOptions {
  int zombies = 9;
  int props = 16;  // lamp posts, cars, barrels, fences and trees along the street
  bool interface = true;
  uint32_t seed = 7;
};

void BuildStreetAtNight(engine::Scene& scene, const StreetAtNightOptions& options);

// Registers the scene "StreetAtNight" (the default options).
void RegisterStreetAtNightScene();

}  // namespace game
