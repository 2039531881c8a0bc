/*
 * Maps shared enumeration values to places and to mission texts. The two lookups treat unknown
 * values differently: GetPlace throws, while ShortDescKey returns an empty key that ShortDesc
 * turns into the enum's own name. A new environment or mission kind therefore needs its case added
 * here.
 */
#include "game/data/Extensions.h"

#include "core/lang/LangConverter.h"

#include <stdexcept>
#include <string>

namespace game {

EPlace GetPlace(EEnviroment env) {
  switch (env) {
    // Test has no place of its own and counts as Forest.
    case EEnviroment::Test:
    case EEnviroment::ForestBlue:
    case EEnviroment::ForestSecond:
      return EPlace::Forest;
    case EEnviroment::CityNight:
    case EEnviroment::CityGreen:
    case EEnviroment::CityRain:
    case EEnviroment::BridgesDay:
    case EEnviroment::StreetsRain:
      return EPlace::City;
    case EEnviroment::IndustrialEvening:
    case EEnviroment::IndustrialNight:
    case EEnviroment::IndustrialRain:
      return EPlace::Industrial;
    case EEnviroment::SubwayA:
      return EPlace::Subway;
  }
  // With no default case above, an integer cast to EEnviroment that matches no member, such as 12,
  // ends here, and its number goes into the message.
  throw std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter 'env', value " +
      std::to_string(static_cast<int>(env)) + ")");
}

const char* ShortDescKey(EMissionType type) {
  switch (type) {
    case EMissionType::KillNZombiesUseZWeapon:
      return "ShortKillNZombies";
    case EMissionType::BlowNZombies:
      return "ShortBlowTelekinetikNZombies";
    case EMissionType::TakeNAmmoBoxes:
      return "ShortCollectNBoxes";
    case EMissionType::WalkNMeters:
      return "ShortWalkNMeters";
    case EMissionType::GiveNDamage:
      return "ShortGiveDamage";
    case EMissionType::DoubleKillsN:
      return "ShortDoubleKills";
    case EMissionType::TrippleKillsN:
      return "ShortTrippleKills";
    case EMissionType::DestroyNByZType:
      return "ShortKillNZombiesZType";
    case EMissionType::RunToCarNDistance:
      return "ShortRunToCar";
    case EMissionType::UseShelterNCount:
      return "ShortUseShelterNCount";
    case EMissionType::SurviveInFog:
      // This key and the one below have no "Short" prefix, so keys cannot be built by a rule from
      // the enum names.
      return "SurviveInFog";
    case EMissionType::KillNZombiesFromShelters:
      return "KillNZombiesFromShelters";
    default:
      return "";
  }
}

std::string ShortDesc(EMissionType type) {
  const char* key = ShortDescKey(type);
  // Each path of ShortDescKey returns a literal, so key is never null and its first character is
  // enough to detect the empty key.
  if (*key == 0) return engine::meta::EnumName(type);
  return core::LangConverter::Localized(key);
}

}  // namespace game
