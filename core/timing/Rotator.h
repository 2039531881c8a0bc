#pragma once
// Spins its object every frame by Rotation (degrees per second around each axis) times frame time.
#include <glm/vec3.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/scene/Component.h"

namespace core {

class Rotator final : public engine::Component {
 public:
  glm::vec3 Rotation{0.0f};
  void Update() override;
  // Registers "Rotator" for templates (field "Rotation": [x, y, z]).
  static void Register();
  static void Describe(engine::meta::Members<Rotator>& m) { m.Field("Rotation", &Rotator::Rotation); }
};

}  // namespace core
