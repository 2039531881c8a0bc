#pragma once
// Scene-wide look: linear fog and the ambient colour. Scenes set them when they are built; they go
// back to the defaults when a scene unloads (see RegisterRenderComponents).
#include <glm/vec4.hpp>

namespace engine {

struct RenderSettings {
  static inline bool fog = false;
  static inline glm::vec4 fogColor{0.5f, 0.5f, 0.55f, 1.0f};
  static inline float fogStartDistance = 10.0f;
  static inline float fogEndDistance = 60.0f;
  static inline glm::vec4 ambientLight{0.35f, 0.35f, 0.4f, 1.0f};
  static void Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.55f, 1.0f};
    fogStartDistance = 10.0f;
    fogEndDistance = 60.0f;
    ambientLight = {0.35f, 0.35f, 0.4f, 1.0f};
  }
};

}  // namespace engine
