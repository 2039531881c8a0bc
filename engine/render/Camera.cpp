/*
 * Lists enabled cameras in RenderRegistry and converts points between world, viewport and screen.
 * Projection times view leads from the world to the viewport, and its inverse turns viewport
 * points into rays. The screen versions add the viewport rectangle and Screen's size. Matrices are
 * computed anew on each call.
 */
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Screen.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera::~Camera() { RenderRegistry::Remove(*this); }
void Camera::OnEnable() { RenderRegistry::Add(*this); }
void Camera::OnDisable() { RenderRegistry::Remove(*this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (auto* c : RenderRegistry::cameras()) {
    if (c->gameObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  float w = Screen::width() * rect.z, h = Screen::height() * rect.w;
  // An empty viewport height gives 1 instead of a division by zero.
  return h > 0 ? w / h : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The object looks along +Z; a GL view looks along -Z: flip Z after the inverse transform.
  const Transform& t = transform();
  // Built from position and rotation alone, so the object's scale does not affect the view.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // w is 0 for points in the camera's own plane; a tiny value avoids dividing by zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
  Ray r = ViewportPointToRay(vp);
  // z is the distance along the camera's forward axis, not along the ray.
  glm::vec3 fwd = transform().forward();
  float along = glm::dot(r.direction, fwd);
  // For a ray 60 degrees off the axis `along` is 0.5, so depth 10 means 20 units along the ray.
  return transform().position() + r.direction * (along != 0 ? vp.z / along : vp.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // With rect (0.5, 0, 0.5, 1) on a 1280 pixel wide screen, viewport x 0.5 lands at 960.
  return {(rect.x + v.x * rect.z) * sw, (rect.y + v.y * rect.w) * sh, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  glm::vec3 vp{(s.x / sw - rect.x) / rect.z, (s.y / sh - rect.y) / rect.w, s.z};
  return ViewportToWorldPoint(vp);
}

Ray Camera::ViewportPointToRay(const glm::vec3& vp) const {
  glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Depths -1 and 1 are the near and far planes; dividing by w undoes the perspective. The ray
  // therefore starts on the near plane, not at the camera.
  glm::vec4 n = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, -1, 1);
  glm::vec4 f = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, 1, 1);
  glm::vec3 pn = glm::vec3(n) / n.w, pf = glm::vec3(f) / f.w;
  return Ray{pn, glm::normalize(pf - pn)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  return ViewportPointToRay({(s.x / sw - rect.x) / rect.z, (s.y / sh - rect.y) / rect.w, 0});
}

}  // namespace engine
