#pragma once
// The design data of one story mission, one asset per entry in Books/Mission/<number>.
// The fields arrive with the code that uses them; add them here (each in Describe) so the book,
// its loader and its fixtures stay together and the book module needs no gameplay module.
#include "engine/meta/Members.h"

namespace game {

struct MissionParamsHolder {
  static void Describe(engine::meta::Members<MissionParamsHolder>& m) {}
};

}  // namespace game
