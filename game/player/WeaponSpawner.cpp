/*
 * Decides which weapon a slot gets and builds it from its template. Spawn passes the choice to
 * SpawnWeapon, while SpawnSpecial goes there directly with a given weapon.
 */
#include "game/player/WeaponSpawner.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/player/Progress.h"
#include "game/player/Weapon.h"

namespace game {

// The first source that is set wins: test weapon, mission override, saved slot, then defaults when
// no record is loaded. The test weapon affects the primary only, so with both overrides active the
// secondary still gets Weapon2Override.
EWeapon WeaponSpawner::ChooseWeapon(bool isPrimary) {
  const Overrides o = MissionOverrides ? MissionOverrides() : Overrides{};
  const WeaponPrefs_v1 defaults;
  const WeaponPrefs_v1* record = Progress::WeaponRecordIfLoaded();
  if (isPrimary) {
    if (TestWeapon) return *TestWeapon;
    if (o.IsWeaponOverride) return o.Weapon1Override;
    return record ? Progress::ValidWeapon(record->_firstWeapon.Value(), defaults.FirstWeapon())
                  : defaults.FirstWeapon();
  }
  if (o.IsWeaponOverride) return o.Weapon2Override;
  return record ? Progress::ValidWeapon(record->_secondWeapon.Value(), defaults.SecondWeapon())
                : defaults.SecondWeapon();
}

Weapon* WeaponSpawner::Spawn(bool isPrimary) { return SpawnWeapon(ChooseWeapon(isPrimary)); }

Weapon* WeaponSpawner::SpawnWeapon(EWeapon w) {
  const std::string name = engine::meta::EnumName(w);
  engine::GameObject* go = engine::Templates::Instantiate("Weapons/" + name, &transform());
  if (!go) return nullptr;
  go->transform().SetLocalPosition(glm::vec3(0));
  go->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  go->transform().SetLocalScale(glm::vec3(1));
  Weapon* weapon = go->GetComponent<Weapon>();
  if (!weapon) {
    engine::Log::Error("Weapons/" + name + " has no Weapon component");
    return nullptr;
  }
  weapon->WeaponType = w;
  // The weapon holds its own copy, so upgrades applied later in Weapon::Init do not alter the
  // book's entry.
  weapon->weaponParams = Books::WeaponParams()[w];
  return weapon;
}

}  // namespace game
