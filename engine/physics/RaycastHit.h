#pragma once
// One hit of a ray cast. The collider pointer is valid until the end of the frame (deferred
// destruction); keep a Handle to hold it longer.
#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace engine
