#pragma once
// Small helpers for scenes built from the renderer's shapes and prop templates (the street corner
// behind the menu, the developer's street at night).
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/render/Shapes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A box of `size` centred at `at`; rounded when `radius` is above 0.
engine::ShapePart BoxPart(glm::vec3 size, glm::vec3 at, engine::Color color, float radius = 0.0f);
// The template at `path` as a child of `parent`, at `at` turned by `yaw` degrees; null when missing.
engine::GameObject* PlaceTemplate(const char* path, engine::Transform& parent, glm::vec3 at,
                                  float yaw = 0.0f);

// The night street's sky and fog (dark sky with a warm glow on the horizon, the moon, low fog, cool
// ambient light), as the street at night is authored; fog itself is left as it is.
void ApplyNightStreetLook();

}  // namespace game
