#pragma once
// Kinds of explosives; member names are the explosive book keys.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EExplosive : int {
  Explo3 = 0,
  Explo9 = 1,
  LightNoiseRK = 2,
};
DL_ENUM_NAMES(EExplosive, Explo3, Explo9, LightNoiseRK)

}  // namespace game
