#pragma once
// A level's look; its place and whether it is night are answered by Extensions.h. Member names
// are template names ("LevelSpawners/" + name).
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EEnviroment : int {
  Test = 0,
  CityNight = 1,
  CityGreen = 2,
  CityRain = 3,
  ForestBlue = 4,
  IndustrialEvening = 5,
  IndustrialNight = 6,
  IndustrialRain = 7,
  ForestSecond = 8,
  BridgesDay = 9,
  StreetsRain = 10,
  SubwayA = 11,
};
DL_ENUM_NAMES(EEnviroment, Test, CityNight, CityGreen, CityRain, ForestBlue, IndustrialEvening,
              IndustrialNight, IndustrialRain, ForestSecond, BridgesDay, StreetsRain, SubwayA)

}  // namespace game
