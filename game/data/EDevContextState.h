#pragma once
// The developer overlay's mode, kept in the developer record.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EDevContextState : int {
  None = 0,
  Fps = 1,
  SpecButtons = 2,
};
DL_ENUM_NAMES(EDevContextState, None, Fps, SpecButtons)

}  // namespace game
