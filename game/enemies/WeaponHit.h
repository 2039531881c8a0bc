#pragma once
// One weapon hit as an enemy reads it: the damage before the enemy's own factor, the weapon's type, the
// weapon's draws of the dismemberment effect (for a killing hit and for a hit that leaves the enemy
// alive), and where the ray struck.
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/meta/EnumNames.h"
#include "game/data/EWeaponType.h"

namespace game {

// What a hit does to the figure. None: no effect at all.
enum class EHitFx : int { CommonHit = 0, OffLimb = 1, BlowLimb = 2, BlowHead = 3, BlowBody = 4, None = 5 };
DL_ENUM_NAMES(EHitFx, CommonHit, OffLimb, BlowLimb, BlowHead, BlowBody, None)

struct WeaponHit {
  float Damage = 0;
  EWeaponType WeaponType = EWeaponType::Pistol;
  // The weapon's draw for a killing hit (common hit, head or body) and for a hit the enemy survives
  // (common hit, arm torn off or blown up). Empty draws give CommonHit.
  std::function<EHitFx()> DeadFx;
  std::function<EHitFx()> LimbFx;
  std::optional<glm::vec3> Point;
  float Distance = 0;
};

}  // namespace game
