/*
 * Supplies a mission's main task even when none is listed, and derives its night flag and box
 * weapon.
 */
#include "game/books/MissionParamsHolder.h"

#include "game/data/Extensions.h"

namespace game {

MissionTask& MissionParams::MainTask() {
  if (Tasks.empty()) Tasks.emplace_back();
  return Tasks.front();
}

const MissionTask& MissionParams::MainTask() const {
  if (!Tasks.empty()) return Tasks.front();
  // A const mission cannot gain a task, so a blank one is kept in a mutable member: Tasks stays
  // empty and the returned reference outlives the call.
  if (_emptyMain.empty()) _emptyMain.emplace_back();
  return _emptyMain.front();
}

bool MissionParams::IsNight() const { return game::IsNight(Enviroment); }

std::optional<EWeapon> MissionParamsHolder::GetWeaponSpawn() const {
  // List order decides, not HalfBlockIndex.
  for (const MobWave& wave : BuiltInWaves) {
    switch (wave.FieldObject) {
      case EFieldObject::BoxMinigun:
        return EWeapon::Minigun;
      case EFieldObject::BoxAKA:
        return EWeapon::AKA;
      case EFieldObject::BoxSpas:
        return EWeapon::Spas12;
      case EFieldObject::BoxFN:
        return EWeapon::FnMag240G;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace game
