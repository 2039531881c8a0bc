#pragma once
// Steering schemes.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EControlType : int {
  Swipes = 0,
  Buttons = 1,
};
DL_ENUM_NAMES(EControlType, Swipes, Buttons)

}  // namespace game
