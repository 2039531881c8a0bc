#pragma once
// Spawn profile of a level.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class ESpawnCharacter : int {
  Normal = 0,
  DogOriented = 1,
  FatOriented = 2,
  WavesOriented = 3,
  MoreBarrels = 4,
  WavesFatsAndDogs = 5,
  LongDistance = 6,
  DailyMission = 7,
  DailyMissionOnlyStalkers = 8,
  Endless1 = 9,
  Endless2 = 10,
};
DL_ENUM_NAMES(ESpawnCharacter, Normal, DogOriented, FatOriented, WavesOriented, MoreBarrels, WavesFatsAndDogs,
              LongDistance, DailyMission, DailyMissionOnlyStalkers, Endless1, Endless2)

}  // namespace game
