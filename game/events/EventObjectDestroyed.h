#pragma once
#include <optional>
#include <string>

#include "core/bus/IGlobalEvent.h"
#include "game/data/EFieldObject.h"
#include "game/data/EWeapon.h"

namespace game {

// An enemy entered its death state: its kind, the weapon the player held at that moment (none when he held
// none) and whether blast damage killed it.
class EventObjectDestroyed : public core::IGlobalEvent {
 public:
  EventObjectDestroyed() = default;
  EventObjectDestroyed(EFieldObject fieldObjectType, std::optional<EWeapon> weaponType, bool isBlow)
      : _fieldObjectType(fieldObjectType), _weaponType(weaponType), _isBlow(isBlow) {}
  EFieldObject FieldObjectType() const { return _fieldObjectType; }
  std::optional<EWeapon> WeaponType() const { return _weaponType; }
  bool IsBlow() const { return _isBlow; }
  // "IsBlow: True, FieldObjectType: Man, WeaponType: AKA"; no weapon gives "WeaponType: ".
  std::string ToString() const;

 private:
  EFieldObject _fieldObjectType = EFieldObject::Man;
  std::optional<EWeapon> _weaponType;
  bool _isBlow = false;
};

}  // namespace game
