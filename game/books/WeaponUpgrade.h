#pragma once
// One step of a weapon's upgrade ladder: what it raises, by how much, and its price.
#include "engine/meta/Members.h"
#include "game/data/EWeaponUpgrade.h"

namespace game {

struct WeaponUpgrade {
  EWeaponUpgrade UpgradeType = EWeaponUpgrade::UpgradeAmmo;
  int Amount = 0;
  int Cost = 0;
  bool IsPremium = false;
  friend bool operator==(const WeaponUpgrade&, const WeaponUpgrade&) = default;
  static void Describe(engine::meta::Members<WeaponUpgrade>& m) {
    m.Field("UpgradeType", &WeaponUpgrade::UpgradeType);
    m.Field("Amount", &WeaponUpgrade::Amount);
    m.Field("Cost", &WeaponUpgrade::Cost);
    m.Field("IsPremium", &WeaponUpgrade::IsPremium);
  }
};

}  // namespace game
