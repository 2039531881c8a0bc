#pragma once
// Graphics quality chosen by the player or measured on the first launch.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EQualityLevel : int {
  Low = 0,
  Medium = 1,
  Best = 2,
};
DL_ENUM_NAMES(EQualityLevel, Low, Medium, Best)

}  // namespace game
