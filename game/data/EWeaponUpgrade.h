#pragma once
// The three upgrade ladders of a weapon.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EWeaponUpgrade : int {
  UpgradeDistance = 0,
  UpgradeDamagePercent = 1,
  UpgradeAmmo = 2,
};
DL_ENUM_NAMES(EWeaponUpgrade, UpgradeDistance, UpgradeDamagePercent, UpgradeAmmo)

}  // namespace game
