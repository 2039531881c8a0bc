/*
 * Works out one steering value per physics tick: the street's width gives the lanes, rays mark
 * which are free, and the middle of the nearest free stretch becomes the target. While enabled,
 * the component sits in the PlayerInput slot, through which its steering and its fire and grenade
 * answers can be asked for. Steering is stored by the tick and only read back, while the two
 * held-button answers are computed when asked.
 */
#include "game/player/Autopilot.h"

#include "game/player/PlayerTargeting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/data/Extensions.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"
#include "game/run/LevelDatas.h"
#include "game/run/LevelSpawner.h"

namespace game {

// Measures the distance to the edge of each free run, zero when x lies inside it, and breaks ties
// by the nearer middle. With lanes -2 to 3 in steps of 1, only lane 0 blocked and x = 0, the runs
// are -2..-1 and 1..3; both are 1 away, and -1.5 wins over 2.
float Autopilot::FreeMiddle(const std::vector<bool>& free, float xFrom, float step, float x) {
  float best = x;
  float bestDist = 1e9f;
  size_t i = 0;
  while (i < free.size()) {
    if (!free[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < free.size() && free[j + 1]) ++j;
    const float lo = xFrom + static_cast<float>(i) * step, hi = xFrom + static_cast<float>(j) * step;
    const float mid = (lo + hi) / 2;
    const float dist = x < lo ? lo - x : (x > hi ? x - hi : 0.0f);
    if (dist < bestDist || (dist == bestDist && std::fabs(mid - x) < std::fabs(best - x))) {
      bestDist = dist;
      best = mid;
    }
    i = j + 1;
  }
  return best;
}

float Autopilot::SteeringFor(float x, float targetX, bool isStop, float danger) {
  if (isStop) {
    if (danger >= 0.5f) return 0.0f;
    return targetX < x ? -1.0f : 1.0f;  // a clear push: a tiny steer would not leave the shelter
  }
  // Proportional steering that saturates half a metre off target: 0.2 m to the right gives 0.4,
  // and 0.5 m or more gives 1.
  return std::clamp((targetX - x) * 2.0f, -1.0f, 1.0f);
}

void Autopilot::OnEnable() { PlayerInput::Autopilot = this; }

void Autopilot::OnDisable() {
  // Clears the slot only if it still holds this component, so a source that has since taken over
  // stays registered.
  if (PlayerInput::Autopilot == this) PlayerInput::Autopilot = nullptr;
}

glm::vec2 Autopilot::StreetRange(float z) {
  auto* env = A::EnviromentSwitcher.Get();
  LevelSpawner* ls = env ? env->ActiveLevelSpawner() : nullptr;
  if (!ls) return {-3.0f, 3.0f};
  // Block widths are keyed relative to the level's first block, and positions before it count as
  // block 0. A key without a width falls back to the first entry, and an empty table to a street
  // from -3 to 3.
  const int index = std::max(
      0, static_cast<int>(std::floor(z / LevelDatas::BLOCK_LENGTH)) - ls->levelParams.firstBlockIndex);
  auto it = ls->BlocksWidths().find(index);
  if (it == ls->BlocksWidths().end()) it = ls->BlocksWidths().begin();
  if (it == ls->BlocksWidths().end()) return {-3.0f, 3.0f};
  const float w = std::clamp(it->second.width, 1.0f, 15.0f);
  return {it->second.x - w / 2, it->second.x + w / 2};
}

std::vector<bool> Autopilot::FreeLanes(const engine::GameObject& self, glm::vec3 pos, glm::vec2 range,
                                       float step, float lookAhead) {
  // The lanes free over the look-ahead; when none is, over shorter and shorter stretches, so that a
  // second row of shelters beyond the first does not leave the runner without a way.
  std::vector<bool> free;
  for (float ahead : {lookAhead, lookAhead / 2, 2.0f}) {
    free.clear();
    bool any = false;
    // The small tolerance keeps a last lane that rounding has pushed just past the edge. A street
    // from -3 to 3 with step 0.25 gives 21 lanes, from -2.6 to 2.4.
    for (float x = range.x + 0.4f; x <= range.y - 0.4f + 1e-4f; x += step) {
      bool clear = true;
      for (const auto& hit :
           engine::Physics::RaycastAll(glm::vec3(x, 1.0f, pos.z), glm::vec3(0, 0, 1), ahead))
        if (hit.collider && &hit.collider->gameObject() != &self && !hit.collider->attachedRigidbody()) {
          clear = false;
          break;
        }
      free.push_back(clear);
      any = any || clear;
    }
    if (any) break;
  }
  return free;
}

void Autopilot::FixedUpdate() {
  const glm::vec3 pos = transform().position();
  const glm::vec2 range = StreetRange(pos.z);
  const std::vector<bool> free = FreeLanes(gameObject(), pos, range, sampleStep, lookAhead);
  // The origin must match the first lane sampled in FreeLanes, since the list carries only indices
  // and FreeMiddle turns them back into positions.
  _targetX = FreeMiddle(free, range.x + 0.4f, sampleStep, pos.x);
  auto* movement = gameObject().GetComponent<PlayerMovement>();
  const bool stop = movement && movement->IsStop();
  const float danger = movement ? movement->DangerIndicator.Get() : 1.0f;
  _steering = SteeringFor(pos.x, _targetX, stop, danger);
}

// Both ends of the band count: offsets 8, 12 and 20 make three, while 21 adds nothing.
int Autopilot::CrowdAhead(const std::vector<float>& zs) {
  int n = 0;
  for (float dz : zs)
    if (dz >= 8 && dz <= 20) ++n;
  return n;
}

bool Autopilot::GrenadeHeld() const {
  if (!isActiveAndEnabled()) return false;
  auto* lc = A::LevelController.Get();
  auto* p = A::Player.Get();
  if (!lc || !p) return false;
  const glm::vec3 me = p->transform().position();
  std::vector<float> zs;
  for (IFieldObject* o : lc->GetObjectsList()) {
    if (!o->IsActive() || o->IsDead() || !IsZombie(o->FieldObjectType())) continue;
    const glm::vec3 at = o->GetTransform().position();
    if (std::fabs(at.x - me.x) < 4) zs.push_back(at.z - me.z);
  }
  return CrowdAhead(zs) >= 3;
}

bool Autopilot::AttackHeld() const {
  if (!isActiveAndEnabled()) return false;
  auto* targeting = gameObject().GetComponent<PlayerTargeting>();
  return targeting && targeting->curTarget();
}

}  // namespace game
