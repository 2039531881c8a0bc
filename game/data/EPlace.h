#pragma once
// Where a level's environment is set.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EPlace : int {
  City = 0,
  Forest = 1,
  Industrial = 2,
  Subway = 3,
};
DL_ENUM_NAMES(EPlace, City, Forest, Industrial, Subway)

}  // namespace game
