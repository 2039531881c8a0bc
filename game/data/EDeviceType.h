#pragma once
// Kinds of devices.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class EDeviceType : int {
  Phone = 0,
  Tablet = 1,
};
DL_ENUM_NAMES(EDeviceType, Phone, Tablet)

}  // namespace game
