/*
 * Turns the aim root a limited step each frame towards the current target's bearing, or back to
 * zero without one. Start fills only the handles left unset, looking in the parents before asking
 * PlayerAttack.
 */
#include "game/player/AimToTarget.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerTargeting.h"

namespace game {

void AimToTarget::Start() {
  if (!aimRoot) aimRoot = &transform();
  if (!playerTargeting) playerTargeting = gameObject().GetComponentInParent<PlayerTargeting>();
  if (!playerTargeting)
    if (auto* attack = PlayerAttack::Instance()) playerTargeting = attack->targeting();
}

void AimToTarget::Update() {
  if (aimSpeed <= 0 || !aimRoot) return;
  IFieldObject* target = playerTargeting ? playerTargeting->curTarget() : nullptr;
  float desired = 0, speed = 0;
  if (target) {
    const glm::vec3 d = target->GetTransform().position() - aimRoot->position();
    desired = glm::degrees(std::atan2(d.x, d.z));
    // Speed grows with the remaining angle, so the turn starts fast and eases in: from 0 to 45
    // degrees with aimSpeed 15 it is 60 degrees per second, a step of 1.2 in a 0.02 s frame.
    speed = std::abs(curAngle - desired) + aimSpeed;
  } else {
    speed = std::abs(curAngle) * returnSpeed;
  }
  desired = std::clamp(desired, -maxAngle, maxAngle);
  if (desired == curAngle) return;
  // Shortest way round, by at most speed x frame time.
  float delta = std::fmod(desired - curAngle + 540.0f, 360.0f) - 180.0f;
  const float step = speed * engine::Time::deltaTime;
  curAngle += std::clamp(delta, -step, step);
  aimRoot->SetLocalEulerAngles(glm::vec3(0, curAngle * angleFactor, 0));
}

}  // namespace game
