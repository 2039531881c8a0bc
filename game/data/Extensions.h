#pragma once
// Lookups on the shared enumerations: which field objects are zombies, which environments are at
// night and where each environment is set.
#include <string>
#include "game/data/EEnviroment.h"

#include "game/data/EFieldObject.h"
#include "game/data/EMissionType.h"
#include "game/data/EPlace.h"

namespace game {

// False for Barrel, Ammo and the four weapon boxes; true for every other kind.
constexpr bool IsZombie(EFieldObject kind) {
  switch (kind) {
    case EFieldObject::Barrel:
    case EFieldObject::Ammo:
    case EFieldObject::BoxMinigun:
    case EFieldObject::BoxAKA:
    case EFieldObject::BoxFN:
    case EFieldObject::BoxSpas:
      return false;
    default:
      return true;
  }
}

// True for CityNight, IndustrialNight and SubwayA.
constexpr bool IsNight(EEnviroment env) {
  return env == EEnviroment::CityNight || env == EEnviroment::IndustrialNight || env == EEnviroment::SubwayA;
}

// The place of an environment. Throws std::out_of_range naming "env" for a value outside the
// enumeration.
EPlace GetPlace(EEnviroment env);

// The localized short description of a mission kind; for Free and any kind without a key, the
// kind's own name.
std::string ShortDesc(EMissionType type);
// The language key of ShortDesc ("" for Free and kinds without one).
const char* ShortDescKey(EMissionType type);

}  // namespace game
