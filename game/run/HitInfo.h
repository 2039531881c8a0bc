#pragma once
// One weapon hit as the target receives it.
#include "engine/physics/RaycastHit.h"

namespace game {

struct WeaponParams;

struct HitInfo {
  float Damage = 0;  // before the target's own multiplier
  engine::RaycastHit Hit;
  const game::WeaponParams* WeaponParams = nullptr;  // the weapon's design record
  float Distance = 0;                                // shot distance
  void AddToDamage(float add) { Damage += add; }
};

}  // namespace game
