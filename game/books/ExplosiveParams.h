#pragma once
// The design data of one explosive, one asset per entry in Books/Explosive/<EExplosive name>: its
// kind, the shop block (icons, texts, price, unlock mission) and the grenade template thrown in runs.
#include <string>

#include "engine/meta/Members.h"
#include "game/books/EquipmentCommonInfo.h"
#include "game/data/EExplosive.h"

namespace game {

struct ExplosiveParams {
  EExplosive Type = EExplosive::Explo3;
  EquipmentCommonInfo CommonInfo;
  std::string Grenade;  // template path of the thrown grenade ("Grenades/Explo3")

  static void Describe(engine::meta::Members<ExplosiveParams>& m) {
    m.Field("Type", &ExplosiveParams::Type);
    m.Field("CommonInfo", &ExplosiveParams::CommonInfo);
    m.Field("Grenade", &ExplosiveParams::Grenade);
  }
};

}  // namespace game
