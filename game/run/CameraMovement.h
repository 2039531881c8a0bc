#pragma once
// Makes its object follow a target (the player by default) with the offset the scene arranged and
// smoothing, every physics step.
#include <string>

#include <glm/vec3.hpp>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class CameraMovement final : public engine::Component {
 public:
  float smoothing = 5;
  std::string target;  // name of the followed object; empty: the player
  glm::vec3 offset{0.0f};

  // One step towards target + offset: lerp by clamp01(smoothing x step).
  static glm::vec3 Follow(const glm::vec3& own, const glm::vec3& targetPos, const glm::vec3& offset,
                          float smoothing, float step);

  void Awake() override;
  void FixedUpdate() override;

  static void Describe(engine::meta::Members<CameraMovement>& m) {
    m.Field("smoothing", &CameraMovement::smoothing);
    m.Field("target", &CameraMovement::target);
  }

 private:
  engine::Handle<engine::Transform> _target;
};

// Hangs its object under the first node named nodeName of a target hierarchy when created.
class AutoAttachByName final : public engine::Component {
 public:
  std::string nodeName;
  std::string target;  // name of the target object
  void Awake() override;
  static void Describe(engine::meta::Members<AutoAttachByName>& m) {
    m.Field("nodeName", &AutoAttachByName::nodeName);
    m.Field("target", &AutoAttachByName::target);
  }
};

}  // namespace game
