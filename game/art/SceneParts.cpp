/*
 * Small helpers for putting scenes together: one describes a box, one places a template under a
 * parent, and one sets the night look shared by the whole renderer.
 */
#include "game/art/SceneParts.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace game {

// A radius of zero or less selects the plain box shape.
engine::ShapePart BoxPart(glm::vec3 size, glm::vec3 at, engine::Color color, float radius) {
  engine::ShapePart p;
  p.shape = radius > 0 ? engine::ShapeKind::RoundedBox : engine::ShapeKind::Box;
  p.size = size;
  p.at = at;
  p.color = color;
  p.radius = radius;
  return p;
}

// Position and yaw (in degrees) are relative to `parent`. Returns null when nothing was
// instantiated, so callers must check before using the result.
engine::GameObject* PlaceTemplate(const char* path, engine::Transform& parent, glm::vec3 at, float yaw) {
  engine::GameObject* go = engine::Templates::Instantiate(path, &parent);
  if (go) {
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles({0, yaw, 0});
  }
  return go;
}

// Writes static settings, so the look outlasts the caller until something else overwrites it.
void ApplyNightStreetLook() {
  using RS = engine::RenderSettings;
  RS::sky = true;
  RS::skyTop = {0.015f, 0.02f, 0.05f, 1};
  RS::skyHorizon = {0.11f, 0.1f, 0.15f, 1};
  RS::horizonGlow = {0.9f, 0.42f, 0.2f, 1};
  RS::horizonGlowStrength = 0.55f;
  RS::horizonGlowDirection = {0, 0, 1};
  RS::moonColor = {0.75f, 0.8f, 0.95f, 1};
  RS::fogColor = {0.085f, 0.09f, 0.12f, 1};
  RS::fogDensity = 0.033f;
  RS::fogHeight = 1.5f;
  RS::fogHeightFalloff = 0.12f;
  RS::ambientLight = {0.15f, 0.17f, 0.27f, 1};
  RS::groundAmbient = {0.07f, 0.065f, 0.075f, 1};
}

}  // namespace game
