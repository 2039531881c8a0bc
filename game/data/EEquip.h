#pragma once
// Kinds of equipment; member names are the consumables book keys.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EEquip : int {
  Armor = 0,
  Pills = 1,
  PremiumArmor = 2,
  Cloak = 3,
  GasMask = 4,
};
DL_ENUM_NAMES(EEquip, Armor, Pills, PremiumArmor, Cloak, GasMask)

}  // namespace game
