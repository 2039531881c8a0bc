#pragma once
// The run tutorials and the menu tutorials.
// Stored as the integer value; the member names are data (keep the name table in step).
#include "engine/meta/EnumNames.h"

namespace game {

enum class ETutorial : int {
  Tutor1Basic = 0,
  Tutor2Grenades = 1,
  Tutor3Weapons = 2,
  Tutor4Shelter = 3,
  Tutor5Crowds = 4,
  MenuTutor1Basic = 101,
  MenuTutor3Bestiarium = 102,
  MenuTutor5Daily = 105,
  MenuTutorGasMask = 122,
};
DL_ENUM_NAMES(ETutorial, Tutor1Basic, Tutor2Grenades, Tutor3Weapons, Tutor4Shelter, Tutor5Crowds,
              MenuTutor1Basic, MenuTutor3Bestiarium, MenuTutor5Daily, MenuTutorGasMask)

}  // namespace game
