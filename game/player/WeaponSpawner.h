#pragma once
// Creates the run's weapons from their templates under itself (a child of the player object): the
// primary and secondary from the mission's override or the saved slots, and box weapons on demand.
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "game/data/EWeapon.h"

namespace game {

class Weapon;

class WeaponSpawner final : public engine::Component {
 public:
  // A process-wide override of the primary weapon (test scenarios).
  static inline std::optional<EWeapon> TestWeapon;
  // The mission's weapon overrides (the run wires them from the mission; unset: none).
  struct Overrides {
    bool IsWeaponOverride = false;
    EWeapon Weapon1Override = EWeapon::Thumper;
    EWeapon Weapon2Override = EWeapon::Revolver;
  };
  static inline std::function<Overrides()> MissionOverrides;

  // The weapon a slot gets (pure: the mission's override, the saved slot, the test override).
  static EWeapon ChooseWeapon(bool isPrimary);
  Weapon* Spawn(bool isPrimary);
  Weapon* SpawnSpecial(EWeapon weapon) { return SpawnWeapon(weapon); }
  // "Weapons/<name>" under this object at the local origin; its design data from the weapon book.
  // Null (logged) when the template is missing or has no Weapon.
  Weapon* SpawnWeapon(EWeapon weapon);
};

}  // namespace game
