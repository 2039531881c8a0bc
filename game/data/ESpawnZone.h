#pragma once
// Lane patterns across a half block and the depth inside it, for spawn orders and scripted waves.
// Stored as the integer value; the member names are data (keep the name tables in step).
#include <span>

#include "engine/meta/EnumNames.h"

namespace game {

// Lane pattern across the street, left to right in increasing X: X marks a used third, _ an empty one.
// The code names spell the pattern with O for an empty third; the stored names are the patterns.
enum class ESpawnZone : int {
  XXX = 0,  // "XXX": 0 to 1
  XXO = 1,  // "XX_": 0 to 2/3
  OXX = 2,  // "_XX": 1/3 to 1
  XOO = 3,  // "X__": 0 to 1/3
  OXO = 4,  // "_X_": 1/3 to 2/3
  OOX = 5,  // "__X": 2/3 to 1
  XOX = 6,  // "X_X": 0 to 1/3 and 2/3 to 1, the count split between them
};
inline std::span<const engine::meta::EnumEntry<ESpawnZone>> DescribeEnum(ESpawnZone) {
  static constexpr engine::meta::EnumEntry<ESpawnZone> kEntries[] = {
      {ESpawnZone::XXX, "XXX"}, {ESpawnZone::XXO, "XX_"}, {ESpawnZone::OXX, "_XX"}, {ESpawnZone::XOO, "X__"},
      {ESpawnZone::OXO, "_X_"}, {ESpawnZone::OOX, "__X"}, {ESpawnZone::XOX, "X_X"}};
  return kEntries;
}

// Part of the half block's Z range: the farther half, all of it, the nearer half.
enum class ESpawnDepth : int { Back = -1, Both = 0, Forward = 1 };
DL_ENUM_NAMES(ESpawnDepth, Back, Both, Forward)

}  // namespace game
