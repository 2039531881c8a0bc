#pragma once
// The gallery's corner for the engine's physics, animation and sound: boxes that keep falling onto a
// floor and tumble, a sweeping ray cast drawn as a beam up to its nearest hit, an animated figure
// walking through the zombie animator's states (with the sounds its animation events ask for), and
// a panel with one button for every sound under Sounds/ (music buttons loop and toggle).
#include <glm/vec3.hpp>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

// Adds the corner's objects to `scene` around `origin`; the sound panel goes under `canvas` (a canvas
// or any interface rectangle) when one is given. Needs the engine_physics, engine_anim, engine_audio
// and engine_tween libraries linked into the gallery's module.
void AddGalleryPhysicsCorner(engine::Scene& scene, const glm::vec3& origin,
                             engine::Transform* canvas = nullptr);

}  // namespace game
