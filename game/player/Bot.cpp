/*
 * Each physics tick gathers one list of sights, derives a target lane and a steering value from
 * it, and then works the weapons from the same list. The lane is found in stages: side rays give
 * the street, forward rays give each lane's clearance, clearances are narrowed to what the body
 * can use, and the lanes left open are scored. A mission that counts shelters may then replace the
 * scored lane. Lanes are passed between the stages as bare indices, sample i standing at xFrom + i
 * * step, so the stages must share one origin and step.
 */
#include "game/player/Bot.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Extensions.h"
#include "game/player/Autopilot.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/Weapon.h"
#include "game/run/Barrel.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"

namespace game {

namespace {

// A collider of the street itself (walls, shelters): static, not the player, not a barrel.
bool IsStreet(const engine::RaycastHit& hit, const engine::GameObject& self) {
  if (!hit.collider || hit.collider->attachedRigidbody()) return false;
  const engine::GameObject& go = hit.collider->gameObject();
  return &go != &self && !go.GetComponent<Barrel>();
}

float NearestStreetHit(const engine::GameObject& self, glm::vec3 from, glm::vec3 dir, float reach) {
  // A miss returns reach + 1, so callers can tell it from a hit at full range by testing against
  // reach: with reach 8 and nothing there, the result is 9.
  float best = reach + 1;
  for (const auto& hit : engine::Physics::RaycastAll(from, dir, reach))
    if (IsStreet(hit, self)) best = std::min(best, hit.distance);
  return best;
}

}  // namespace

bool Bot::IsPickUpName(const std::string& name) {
  for (const char* prefix : {"Ammo", "BoxMinigun", "BoxAKA", "BoxSpas", "BoxFN"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// Scores are sums, so dangers and rewards trade off. A zombie 7.5 m ahead in the lane itself gets
// one second to sidestep, its gap is capped at -1, and the lane loses about 6.4, more than the 3 a
// pick-up adds. A lane 2.5 m to its side keeps a gap of 1.3 and loses nothing.
float Bot::ChooseLane(const std::vector<bool>& free, float xFrom, float step, float x,
                      const std::vector<BotSight>& seen, float keep) {
  float best = x;
  float bestScore = -1e9f;
  for (size_t i = 0; i < free.size(); ++i) {
    if (!free[i]) continue;
    const float lane = xFrom + static_cast<float>(i) * step;
    // Two metres of sideways travel cost 0.3, less than the 0.4 bonus for keeping the line, so
    // small differences do not make the bot wander.
    float score = -0.15f * std::fabs(lane - x);
    // Holding a line beats swerving from one lane to the next on every glance.
    if (std::fabs(lane - keep) < 0.5f) score += 0.4f;
    for (const BotSight& s : seen) {
      if (s.pickup && s.dz > 1 && s.dz < 25 && std::fabs(s.x - lane) < 1.0f) score += 3.0f;
      if (!s.zombie) continue;
      const float side = std::fabs(s.x - lane);
      if (s.dz > -1 && s.dz < 14) {
        // By the time the runner is level with it, a zombie has stepped towards his lane: the gap
        // left is what counts, and a zombie touched slows him down under its teeth.
        const float t = std::max(0.0f, s.dz) / kClosing;
        const float gap = side - kZombieSidestep * t;
        const float near = (14 - std::max(0.0f, s.dz)) / 14;
        if (gap < kClearGap) score -= 4.0f * (0.3f + near) * (kClearGap - std::max(-1.0f, gap));
      }
      // Distant zombies attract a little, which keeps targets in front; nearer than 14 m the same
      // zombie can only cost score.
      if (s.dz >= 14 && s.dz <= 35 && side < 2.0f) score += 0.2f;
    }
    // A lane must win by a clear margin, so equal scores keep the earlier lane, the one with the
    // lower X, whatever the rounding.
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best = lane;
    }
  }
  return best;
}

// Tries each zombie in the band as an anchor and averages all those within 3 m of it on both axes,
// itself included; neighbours may lie outside the band. The first anchor with three or more wins,
// which is the nearest one when the list comes sorted from Look. The outputs are left unchanged
// when no group is found.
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

std::vector<float> Bot::Clearances(const engine::GameObject& self, glm::vec3 pos, glm::vec2 range, float step,
                                   float lookAhead) {
  std::vector<float> ray;
  for (float x = range.x + 0.4f; x <= range.y - 0.4f + 1e-4f; x += step)
    ray.push_back(std::min(lookAhead,
                           NearestStreetHit(self, glm::vec3(x, 1.0f, pos.z), glm::vec3(0, 0, 1), lookAhead)));
  return WidenClearances(ray, step, kHalfWidth);
}

// Takes the least clearance over the neighbouring samples, with samples off the street counting as
// 0. With a reach of one sample, rays 12, 12, 3, 12, 12 become 0, 3, 3, 3, 0.
std::vector<float> Bot::WidenClearances(const std::vector<float>& ray, float step, float halfWidth) {
  // Rounds up to whole samples: 0.45 / 0.25 = 1.8 gives 2. The small subtraction stops an exact
  // multiple from gaining an extra sample through rounding.
  const int reach = static_cast<int>(std::ceil(halfWidth / step - 1e-4f));
  const int n = static_cast<int>(ray.size());
  std::vector<float> wide(ray.size(), 0.0f);
  for (int i = 0; i < n; ++i) {
    float c = ray[static_cast<size_t>(i)];
    for (int j = i - reach; j <= i + reach; ++j)
      c = std::min(c, j < 0 || j >= n ? 0.0f : ray[static_cast<size_t>(j)]);
    wide[static_cast<size_t>(i)] = c;
  }
  return wide;
}

// The bar drops to the best lane when none reaches kOpenReach: clearances 0, 3, 3, 2 leave the two
// lanes with 3 open. At least one lane is therefore open unless the list is empty.
std::vector<bool> Bot::OpenLanes(const std::vector<float>& clear) {
  float most = 0;
  for (float c : clear) most = std::max(most, c);
  std::vector<bool> open;
  for (float c : clear) open.push_back(c >= std::min(kOpenReach, most) - 1e-4f);
  return open;
}

float Bot::StoppedSteering(float x, float targetX, bool shelterAhead, float danger,
                           const std::vector<BotSight>& seen, float leave) {
  if (shelterAhead && danger >= leave) {
    // A zombie level with the runner or just ahead, under 2 m to the side, makes the shelter
    // useless, so the wait ends even while the danger indicator is still high.
    bool flanked = false;
    for (const BotSight& s : seen)
      if (s.zombie && s.dz > -0.5f && s.dz < 2.0f && std::fabs(s.x - x) < 2.0f) flanked = true;
    if (!flanked) return 0.0f;
  }
  return targetX < x - 0.05f ? -1.0f : 1.0f;
}

glm::vec2 Bot::SeenStreet(const engine::GameObject& self, glm::vec3 pos, glm::vec2 fallback) {
  constexpr float kReach = 8;
  const glm::vec3 from(pos.x, 1.0f, pos.z);
  const float left = NearestStreetHit(self, from, glm::vec3(-1, 0, 0), kReach);
  const float right = NearestStreetHit(self, from, glm::vec3(1, 0, 0), kReach);
  // Without a wall in reach the fallback edge is used, but stretched to include the player: at x =
  // -3.4 with a fallback from -3 to 3, the left edge becomes -3.4.
  return {left <= kReach ? pos.x - left : std::min(fallback.x, pos.x),
          right <= kReach ? pos.x + right : std::max(fallback.y, pos.x)};
}

bool Bot::ObstacleAhead(const engine::GameObject& self, glm::vec3 pos, float reach) {
  // Three parallel rays cover most of the body's width, so a shelter that only covers one shoulder
  // is still noticed.
  for (float dx : {-0.3f, 0.0f, 0.3f})
    if (NearestStreetHit(self, glm::vec3(pos.x + dx, 1.0f, pos.z), glm::vec3(0, 0, 1), reach) <= reach)
      return true;
  return false;
}

float Bot::ShelterLane(const std::vector<float>& clear, float xFrom, float step, float x, float otherwise) {
  float best = otherwise;
  float bestSide = 1e9f;
  for (size_t i = 0; i < clear.size(); ++i) {
    // The upper limit lies below kLookAhead, so a lane with nothing in its way, whose clearance is
    // capped at 12, does not pass for one with a shelter. Lanes at the street's edge have
    // clearance 0 and drop out as well.
    if (clear[i] < 2 || clear[i] > 10) continue;
    const float lane = xFrom + static_cast<float>(i) * step;
    if (std::fabs(lane - x) < bestSide) {
      bestSide = std::fabs(lane - x);
      best = lane;
    }
  }
  return best;
}

bool Bot::WantsShelters() {
  return MissionCounts(EMissionType::UseShelterNCount) ||
         MissionCounts(EMissionType::KillNZombiesFromShelters);
}

bool Bot::MissionCounts(EMissionType type) {
  // Tested first so that the mission is read only when there is one; the side task is optional and
  // checked separately.
  if (!Global::HasCurrentMission()) return false;
  const MissionParams& m = Global::CurrentMission().Mission;
  return m.MainTask().MissionType == type || (m.SideTask && m.SideTask->MissionType == type);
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
    // Anything that is neither a zombie nor a barrel is marked as a pick-up and so draws the bot
    // in ChooseLane.
    seen.push_back({p.x, dz, IsZombie(kind), !IsZombie(kind) && kind != EFieldObject::Barrel});
  }
  // Ammunition and weapon boxes lie on the street as triggers: what is in sight ahead.
  constexpr float kBoxSight = 30;
  for (engine::Collider* c : engine::Physics::OverlapBox(glm::vec3(pos.x, 1.0f, pos.z + kBoxSight / 2),
                                                         glm::vec3(8.0f, 1.5f, kBoxSight / 2))) {
    if (!c || !c->isTrigger() || !IsPickUpName(c->gameObject().name())) continue;
    const glm::vec3 p = c->transform().position();
    seen.push_back({p.x, p.z - pos.z, false, true});
  }
  // The query gives no set order; the bot's sums must not depend on it.
  std::sort(seen.begin(), seen.end(), [](const BotSight& a, const BotSight& b) {
    // Compares all four fields, so two entries that tie are identical and their order cannot
    // matter.
    return std::tie(a.dz, a.x, a.zombie, a.pickup) < std::tie(b.dz, b.x, b.zombie, b.pickup);
  });
  return seen;
}

void Bot::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime;
  _grenadeWait = std::max(0.0f, _grenadeWait - dt);
  _switchWait = std::max(0.0f, _switchWait - dt);
  const glm::vec3 pos = transform().position();
  const std::vector<BotSight> seen = Look();

  // Steering: the lanes free of walls and shelters between the walls in sight, chosen by what is
  // seen on them.
  const glm::vec2 range = SeenStreet(gameObject(), pos, Autopilot::StreetRange(pos.z));
  const float from = range.x + 0.4f;
  const std::vector<float> clear = Clearances(gameObject(), pos, range, sampleStep, kLookAhead);
  const std::vector<bool> free = OpenLanes(clear);
  // Last tick's target goes in as the lane to keep, which is what gives the choice its steadiness.
  _targetX = ChooseLane(free, from, sampleStep, pos.x, seen, _targetX);
  // Runs after the scoring so that a shelter lane takes precedence; without a suitable shelter the
  // scored lane comes back unchanged.
  if (WantsShelters()) _targetX = ShelterLane(clear, from, sampleStep, pos.x, _targetX);
  auto* movement = gameObject().GetComponent<PlayerMovement>();
  const bool stop = movement && movement->IsStop();
  const float danger = movement ? movement->DangerIndicator.Get() : 1.0f;
  // Shelters counted by use are left as soon as the use counts; otherwise the wait is for kills.
  const float leave = MissionCounts(EMissionType::UseShelterNCount) ? kLeaveCountedShelter : kLeaveShelter;
  _steering =
      stop ? StoppedSteering(pos.x, _targetX, ObstacleAhead(gameObject(), pos, 1.2f), danger, seen, leave)
           : Autopilot::SteeringFor(pos.x, _targetX, false, danger);
  UseWeapons(seen);
}

void Bot::UseWeapons(const std::vector<BotSight>& seen) {
  auto* attack = gameObject().GetComponent<PlayerAttack>();
  if (!attack) return;
  Weapon* weapon = attack->CurrentWeapon();
  Weapon* other = attack->OtherWeapon();
  bool calm = true, close = false;
  for (const BotSight& s : seen)
    if (s.zombie && s.dz < 25) {
      calm = false;
      if (s.dz < 10) close = true;
    }
  // Reloads only below half a magazine: with a capacity of 30, 14 rounds trigger it and 15 do not.
  // A weapon that is fully empty is left to the switch below.
  if (weapon && calm && !weapon->InReloadSequence() && weapon->curAmmo * 2 < weapon->Capacity() &&
      !weapon->IsFullyEmpty())
    attack->Reload();
  // Dry, or reloading with zombies close while the other weapon is loaded: take the other one.
  const bool otherLoaded = other && !other->IsEmpty();
  if (weapon && _switchWait <= 0 &&
      (weapon->IsFullyEmpty() || (close && weapon->IsEmpty() && weapon->InReloadSequence() && otherLoaded))) {
    attack->SwitchWeapon();
    // The pause stops the bot from flipping between two empty weapons on every tick, since a fully
    // empty weapon is swapped without asking whether the other is loaded.
    _switchWait = 1.5f;
  }
  float gx = 0, gdz = 0;
  if (_grenadeWait <= 0 && FindGroup(seen, gx, gdz)) {
    attack->AttackGrenade();
    // The group usually remains in sight on the next tick, so without this wait one group would
    // draw a throw per tick.
    _grenadeWait = 3.0f;
  }
}

// Fire is held only while the component is active and the targeting has a target; a player without
// a targeting component does not shoot.
bool Bot::AttackHeld() const {
  if (!isActiveAndEnabled()) return false;
  auto* targeting = gameObject().GetComponent<PlayerTargeting>();
  return targeting && targeting->curTarget();
}

}  // namespace game
