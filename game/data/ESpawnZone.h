#pragma once
// Lane patterns across a half block (X: a third that is used, _: a third left empty, left to right)
// and the depth inside it, for spawn orders and scripted waves.
// Stored as the integer value; the member names are data (keep the name tables in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class ESpawnZone : int {
  XXX = 0,
  XX_ = 1,
  _XX = 2,
  X__ = 3,
  _X_ = 4,
  __X = 5,
  X_X = 6,
};
DL_ENUM_NAMES(ESpawnZone, XXX, XX_, _XX, X__, _X_, __X, X_X)

enum class ESpawnDepth : int {
  Both = 0,
  Forward = 1,
  Back = 2,
};
DL_ENUM_NAMES(ESpawnDepth, Both, Forward, Back)

}  // namespace game
