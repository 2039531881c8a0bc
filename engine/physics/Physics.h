#pragma once
// Queries and settings of the physics world. One world holds the colliders of every loaded scene
// (the active one and the persistent one); it steps in the engine's physics step, after the
// FixedUpdate callbacks. Queries first bring the world up to date with transforms moved earlier in
// the frame, so an object placed a moment ago is seen.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggers { Ignore, Collide };

namespace Physics {

// Every layer but "IgnoreRaycast" (layer 2).
constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
constexpr unsigned kAllLayers = ~0u;

// Every hit along the ray up to `maxDistance`, nearest first; one hit per collider. Disabled
// colliders are never hit; triggers only with QueryTriggers::Collide. `direction` need not be unit.
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   unsigned layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
// The nearest hit; false when nothing is hit.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             unsigned layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
// Colliders on layers in `layerMask` that overlap the box (centre, half extents, rotation), triggers
// included unless told otherwise.
std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                  unsigned layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
              const glm::quat& orientation = glm::quat(1, 0, 0, 0), unsigned layerMask = kAllLayers,
              QueryTriggers triggers = QueryTriggers::Collide);

// Brings the world up to date with the scene (new, changed and moved colliders and bodies).
void SyncTransforms();
// One step of the world and its contact callbacks; the engine calls it every physics step (tests and
// tools may call it directly).
void Simulate(float step);

glm::vec3 gravity();
void SetGravity(const glm::vec3& g);

// The collision matrix: pairs of layers whose colliders neither collide nor report contacts.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);

// Number of colliders and bodies in the world (diagnostics, tests).
int ColliderCount();
int BodyCount();

}  // namespace Physics
}  // namespace engine
