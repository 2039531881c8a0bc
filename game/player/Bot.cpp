#include "game/player/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/data/Extensions.h"
#include "game/player/Autopilot.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/Weapon.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"

namespace game {

float Bot::ChooseLane(const std::vector<bool>& free, float xFrom, float step, float x,
                      const std::vector<BotSight>& seen) {
  float best = x;
  float bestScore = -1e9f;
  for (size_t i = 0; i < free.size(); ++i) {
    if (!free[i]) continue;
    const float lane = xFrom + static_cast<float>(i) * step;
    float score = -0.15f * std::fabs(lane - x);
    for (const BotSight& s : seen) {
      if (s.pickup && s.dz > 1 && s.dz < 20 && std::fabs(s.x - lane) < 1.0f) score += 1.5f;
      if (!s.zombie) continue;
      const float side = std::fabs(s.x - lane);
      if (s.dz > -1 && s.dz < 12 && side < 1.6f) score -= 3.0f * (12 - std::max(0.0f, s.dz)) / 12;
      if (s.dz >= 14 && s.dz <= 35 && side < 2.0f) score += 0.2f;
    }
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best = lane;
    }
  }
  return best;
}

bool Bot::FindGroup(const std::vector<BotSight>& seen, float& gx, float& gdz) {
  for (const BotSight& a : seen) {
    if (!a.zombie || a.dz < 8 || a.dz > 22) continue;
    int n = 0;
    float sx = 0, sz = 0;
    for (const BotSight& b : seen)
      if (b.zombie && std::fabs(b.x - a.x) <= 3 && std::fabs(b.dz - a.dz) <= 3) {
        ++n;
        sx += b.x;
        sz += b.dz;
      }
    if (n >= 3) {
      gx = sx / static_cast<float>(n);
      gdz = sz / static_cast<float>(n);
      return true;
    }
  }
  return false;
}

void Bot::OnEnable() { PlayerInput::Autopilot = this; }

void Bot::OnDisable() {
  if (PlayerInput::Autopilot == this) PlayerInput::Autopilot = nullptr;
}

std::vector<BotSight> Bot::Look() const {
  std::vector<BotSight> seen;
  auto* lc = A::LevelController.Get();
  if (!lc) return seen;
  const glm::vec3 pos = transform().position();
  for (IFieldObject* o : lc->GetObjectsList()) {
    if (!o || o->IsDead() || !o->IsActive()) continue;
    const glm::vec3 p = o->GetTransform().position();
    const float dz = p.z - pos.z;
    if (dz < -3 || dz > kSight) continue;
    const EFieldObject kind = o->FieldObjectType();
    seen.push_back({p.x, dz, IsZombie(kind), !IsZombie(kind) && kind != EFieldObject::Barrel});
  }
  return seen;
}

void Bot::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime;
  _grenadeWait = std::max(0.0f, _grenadeWait - dt);
  _switchWait = std::max(0.0f, _switchWait - dt);
  const glm::vec3 pos = transform().position();
  const std::vector<BotSight> seen = Look();

  // Steering: free lanes as the autopilot finds them, chosen by what is seen on them.
  const glm::vec2 range = Autopilot::StreetRange(pos.z);
  const float from = range.x + 0.4f;
  const std::vector<bool> free = Autopilot::FreeLanes(gameObject(), pos, range, sampleStep, 12.0f);
  // The middle of the free stretch is the lane a careful runner keeps; what is seen moves him off it.
  const float middle = Autopilot::FreeMiddle(free, from, sampleStep, pos.x);
  _targetX = ChooseLane(free, from, sampleStep, middle, seen);
  auto* movement = gameObject().GetComponent<PlayerMovement>();
  const bool stop = movement && movement->IsStop();
  const float danger = movement ? movement->DangerIndicator.Get() : 1.0f;
  // Out of a shelter towards the open street.
  _steering = Autopilot::SteeringFor(pos.x, stop ? middle : _targetX, stop, danger);

  auto* attack = gameObject().GetComponent<PlayerAttack>();
  if (!attack) return;
  Weapon* weapon = attack->CurrentWeapon();
  bool calm = true;
  for (const BotSight& s : seen)
    if (s.zombie && s.dz < 25) calm = false;
  if (weapon && calm && !weapon->InReloadSequence() && weapon->curAmmo * 2 < weapon->Capacity() &&
      !weapon->IsFullyEmpty())
    attack->Reload();
  if (weapon && weapon->IsFullyEmpty() && _switchWait <= 0) {
    attack->SwitchWeapon();
    _switchWait = 1.0f;
  }
  float gx = 0, gdz = 0;
  if (_grenadeWait <= 0 && FindGroup(seen, gx, gdz)) {
    attack->AttackGrenade();
    _grenadeWait = 3.0f;
  }
}

bool Bot::AttackHeld() const {
  if (!isActiveAndEnabled()) return false;
  auto* targeting = gameObject().GetComponent<PlayerTargeting>();
  return targeting && targeting->curTarget();
}

}  // namespace game
