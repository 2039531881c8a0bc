/*
 * Joins the three stored values into one line, testing the optional weapon before reading it,
 * since dereferencing an empty optional is undefined.
 */
#include "game/events/EventObjectDestroyed.h"

#include "core/jet/InvariantText.h"
#include "engine/meta/EnumNames.h"

namespace game {

std::string EventObjectDestroyed::ToString() const {
  return "IsBlow: " + core::InvariantBool(_isBlow) +
         ", FieldObjectType: " + engine::meta::EnumName(_fieldObjectType) +
         ", WeaponType: " + (_weaponType ? engine::meta::EnumName(*_weaponType) : std::string());
}

}  // namespace game
