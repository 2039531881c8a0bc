#pragma once
// The weapons owned, the two weapon slots and the upgrade levels, all as protected numbers.
#include <map>
#include <vector>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "core/prefs/SafeInt.h"
#include "game/data/EWeapon.h"

namespace game {

struct WeaponPrefs_v1 : core::PrefsRecord<WeaponPrefs_v1>, core::AutosaveToPrefsAttribute {
  core::SafeInt _firstWeapon = static_cast<int>(EWeapon::Thumper);
  core::SafeInt _secondWeapon = static_cast<int>(EWeapon::Revolver);
  std::vector<core::SafeInt> BoughtWeapons{core::SafeInt(static_cast<int>(EWeapon::Thumper))};
  std::map<EWeapon, core::SafeInt> WeaponToUpgradeLevel;

  std::string PrefsKey() const override { return "FK100_v1"; }
  bool IsSync() const override { return true; }

  // The two slots (not stored as such); setting one draws a new salt.
  EWeapon FirstWeapon() const { return static_cast<EWeapon>(_firstWeapon.Value()); }
  void FirstWeapon(EWeapon weapon) { _firstWeapon = static_cast<int>(weapon); }
  EWeapon SecondWeapon() const { return static_cast<EWeapon>(_secondWeapon.Value()); }
  void SecondWeapon(EWeapon weapon) { _secondWeapon = static_cast<int>(weapon); }

  // True when BoughtWeapons holds `weapon`.
  bool IsBought(EWeapon weapon) const;
  // The upgrade level; 0 for a weapon missing from WeaponToUpgradeLevel.
  int UpgradeLevel(EWeapon weapon) const;

  static void Describe(engine::meta::Members<WeaponPrefs_v1>& m) {
    using T = WeaponPrefs_v1;
    m.Field("_firstWeapon", &T::_firstWeapon).Stored("FK1007");
    m.Field("_secondWeapon", &T::_secondWeapon).Stored("FK1008");
    m.Field("BoughtWeapons", &T::BoughtWeapons).Stored("FK1009");
    m.Field("WeaponToUpgradeLevel", &T::WeaponToUpgradeLevel).Stored("FK1010");
  }
};

}  // namespace game
