#pragma once
// The design data of one equipment item, one asset per entry in Books/Consumables/<EEquip name>.
// The fields arrive with the code that uses them; add them here (each in Describe) so the book,
// its loader and its fixtures stay together and the book module needs no gameplay module.
#include "engine/meta/Members.h"

namespace game {

struct EquipParams {
  static void Describe(engine::meta::Members<EquipParams>& m) {}
};

}  // namespace game
