#pragma once
// The design data of one explosive, one asset per entry in Books/Explosive/<EExplosive name>.
// The fields arrive with the code that uses them; add them here (each in Describe) so the book,
// its loader and its fixtures stay together and the book module needs no gameplay module.
#include "engine/meta/Members.h"

namespace game {

struct ExplosiveParams {
  static void Describe(engine::meta::Members<ExplosiveParams>& m) {}
};

}  // namespace game
