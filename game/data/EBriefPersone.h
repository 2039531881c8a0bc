#pragma once
// Who speaks in a mission brief.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EBriefPersone : int {
  None = 0,
  Standart = 1,
  ManWithGun = 2,
  GirlBlonde = 3,
  GirlBrunete = 4,
  Leader = 5,
  Science = 6,
  FromBestiarium = 7,
};
DL_ENUM_NAMES(EBriefPersone, None, Standart, ManWithGun, GirlBlonde, GirlBrunete, Leader, Science,
              FromBestiarium)

}  // namespace game
