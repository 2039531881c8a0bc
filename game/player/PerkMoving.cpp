/*
 * Bobs and spins pick-ups in fixed physics steps, and sets a head lamp once at start.
 */
#include "game/player/PerkMoving.h"

#include "core/utils/Extensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/app/Global.h"

namespace game {

void PerkMoving::FixedUpdate() {
  transform().Rotate(glm::vec3(0.0f, -3.0f, 0.0f));
  // The flip precedes the move, so the first descent lasts 30 steps (0.30) and later runs 31
  // (0.31).
  if (++_counter > _maxCounter) {
    _isUp = !_isUp;
    _counter = 0;
  }
  transform().SetPosition(transform().position() + glm::vec3(0.0f, _isUp ? 0.01f : -0.01f, 0.0f));
}

void FlashLight::Start() {
  auto* lamp = core::FindChildWithName(gameObject(), FlashLightGo);
  if (!lamp) return;
  lamp->SetActive(Global::HasCurrentMission() && Global::CurrentMission().Mission.IsNight());
}

}  // namespace game
