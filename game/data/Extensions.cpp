#include "game/data/Extensions.h"

#include <stdexcept>
#include <string>

namespace game {

EPlace GetPlace(EEnviroment env) {
  switch (env) {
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
  throw std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter 'env', value " +
      std::to_string(static_cast<int>(env)) + ")");
}

}  // namespace game
