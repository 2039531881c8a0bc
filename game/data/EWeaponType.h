#pragma once
// Kinds of weapons.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EWeaponType : int {
  Melee = 0,
  Pistol = 1,
  Shotgun = 2,
  Automatic = 3,
  Sniper = 4,
};
DL_ENUM_NAMES(EWeaponType, Melee, Pistol, Shotgun, Automatic, Sniper)

}  // namespace game
