#pragma once
// Everything that can stand on the field. Every kind is a zombie except Barrel, Ammo and the four
// weapon boxes (IsZombie in Extensions.h). Member names are template names ("FieldObjects/" + name).
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EFieldObject : int {
  Man = 0,
  GirlStalker = 1,
  DogOld = 2,
  Dog = 3,
  Fat = 4,
  Barrel = 5,
  Ammo = 6,
  Hunter = 7,
  Witch = 8,
  Soldier = 9,
  Swat = 10,
  Berserk = 11,
  Jockey = 12,
  Firefighter = 13,
  ToxicFat = 14,
  BoxMinigun = 15,
  BoxAKA = 16,
  BoxFN = 17,
  BoxSpas = 18,
};
DL_ENUM_NAMES(EFieldObject, Man, GirlStalker, DogOld, Dog, Fat, Barrel, Ammo, Hunter, Witch, Soldier, Swat,
              Berserk, Jockey, Firefighter, ToxicFat, BoxMinigun, BoxAKA, BoxFN, BoxSpas)

}  // namespace game
