#pragma once
// A perspective camera on its object's transform, looking along the object's +Z. Viewport
// coordinates run 0..1 from the bottom-left of the camera's viewport rectangle; screen coordinates
// are pixels from the bottom-left of the screen (engine::Screen).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { SolidColor, Depth, Nothing };
DL_ENUM_NAMES(CameraClear, SolidColor, Depth, Nothing)

class Camera : public Component {
 public:
  ~Camera() override;
  std::string TypeName() const override { return "Camera"; }
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0;                     // cameras draw from the lowest depth up
  unsigned cullingMask = 0xFFFFFFFFu;  // layers drawn
  glm::vec4 rect{0, 0, 1, 1};          // viewport rectangle in screen fractions (x, y, w, h)

  // Template fields ("backgroundColor" is a colour, read by hand).
  static void Describe(meta::Members<Camera>& m) {
    m.Field("fieldOfView", &Camera::fieldOfView);
    m.Field("backgroundColor", &Camera::backgroundColor);
    m.Field("nearClipPlane", &Camera::nearClipPlane).Stored("near");
    m.Field("farClipPlane", &Camera::farClipPlane).Stored("far");
    m.Field("clearFlags", &Camera::clearFlags).Stored("clear");
    m.Field("depth", &Camera::depth);
    m.Field("rect", &Camera::rect);
  }

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();

  // Width / height of the viewport on the current screen.
  float aspect() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;  // the view matrix (right-handed, looking down -Z)

  // x, y in viewport units, z the distance in front of the camera (negative: behind it).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;
};

}  // namespace engine
