/*
 * Awake resolves the followed transform once into a handle, and FixedUpdate then moves the object
 * a fraction of the remaining way on every physics step; the attaching component acts a single
 * time, in its own Awake.
 */
#include "game/run/CameraMovement.h"

#include <algorithm>

#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/player/Player.h"

namespace game {

glm::vec3 CameraMovement::Follow(const glm::vec3& own, const glm::vec3& targetPos, const glm::vec3& offset,
                                 float smoothing, float step) {
  // Smoothing 5 with a step of 0.02 gives t = 0.1, a tenth of the gap; the upper clamp stops a
  // large product from overshooting the target.
  const float t = std::clamp(smoothing * step, 0.0f, 1.0f);
  return own + (targetPos + offset - own) * t;
}

void CameraMovement::Awake() {
  if (!target.empty()) {
    if (auto* go = engine::GameObject::Find(target)) _target = &go->transform();
  } else if (auto* p = A::Player.Get()) {
    _target = &p->transform();
  }
  // Replaces any earlier offset, so both objects must already stand as arranged.
  if (auto* t = _target.Get()) offset = transform().position() - t->position();
}

void CameraMovement::FixedUpdate() {
  auto* t = _target.Get();
  if (!t) return;
  transform().SetPosition(
      Follow(transform().position(), t->position(), offset, smoothing, engine::Time::fixedDeltaTime));
}

void AutoAttachByName::Awake() {
  engine::GameObject* t = target.empty() ? nullptr : engine::GameObject::Find(target);
  if (!t) {
    engine::Log::Error("Target not set (" + gameObject().name() + ")");
    return;
  }
  if (auto* node = core::FindChildWithName(*t, nodeName))
    transform().SetParent(&node->transform(), true);
  else
    engine::Log::Error("In Target: " + t->name() + " not found node: " + nodeName);
}

}  // namespace game
