#include "game/art/SceneParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace game {

engine::ShapePart BoxPart(glm::vec3 size, glm::vec3 at, engine::Color color, float radius) {
  engine::ShapePart p;
  p.shape = radius > 0 ? engine::ShapeKind::RoundedBox : engine::ShapeKind::Box;
  p.size = size;
  p.at = at;
  p.color = color;
  p.radius = radius;
  return p;
}

engine::GameObject* PlaceTemplate(const char* path, engine::Transform& parent, glm::vec3 at, float yaw) {
  engine::GameObject* go = engine::Templates::Instantiate(path, &parent);
  if (go) {
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles({0, yaw, 0});
  }
  return go;
}

}  // namespace game
