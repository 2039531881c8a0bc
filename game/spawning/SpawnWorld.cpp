/*
 * Tests a spot with a physics box check on the layers that remain once the ignore mask is
 * inverted.
 */
#include "game/spawning/SpawnWorld.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Physics.h"

namespace game {

bool ISpawnWorld::IsSpotFree(const glm::vec3& center, const glm::vec3& halfExtents, unsigned ignoreMask) {
  // A mask of 0 ignores no layer, and the identity rotation keeps the box aligned with the axes.
  return !engine::Physics::CheckBox(center, halfExtents, glm::quat(1, 0, 0, 0), ~ignoreMask,
                                    engine::QueryTriggers::Collide);
}

}  // namespace game
