#pragma once
// The nineteen weapons; member names are the weapon book keys and template names.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EWeapon : int {
  Thumper = 0,
  Bat = 1,
  Revolver = 2,
  Shotgun = 3,
  Spas12 = 4,
  DesertEagle = 5,
  SWesson = 6,
  Mac112X = 7,
  SMG = 8,
  Glock2X = 9,
  Sniper = 10,
  AKA = 11,
  Jackhammer = 12,
  RiffleOld = 13,
  M4 = 14,
  ScarH = 15,
  FnMag240G = 16,
  Minigun = 17,
  AMrifle = 18,
};
DL_ENUM_NAMES(EWeapon, Thumper, Bat, Revolver, Shotgun, Spas12, DesertEagle, SWesson, Mac112X, SMG, Glock2X,
              Sniper, AKA, Jackhammer, RiffleOld, M4, ScarH, FnMag240G, Minigun, AMrifle)

}  // namespace game
