#pragma once
// Kinds of mission tasks (values 3 and 4 are not used).
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EMissionType : int {
  Free = 0,
  KillNZombiesUseZWeapon = 1,
  BlowNZombies = 2,
  TakeNAmmoBoxes = 5,
  WalkNMeters = 6,
  GiveNDamage = 7,
  DoubleKillsN = 8,
  TrippleKillsN = 9,
  DestroyNByZType = 10,
  RunToCarNDistance = 11,
  UseShelterNCount = 12,
  SurviveInFog = 13,
  KillNZombiesFromShelters = 14,
};
DL_ENUM_NAMES(EMissionType, Free, KillNZombiesUseZWeapon, BlowNZombies, TakeNAmmoBoxes, WalkNMeters,
              GiveNDamage, DoubleKillsN, TrippleKillsN, DestroyNByZType, RunToCarNDistance, UseShelterNCount,
              SurviveInFog, KillNZombiesFromShelters)

}  // namespace game
