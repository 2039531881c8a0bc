/*
 * Keeps piece counts by equipment kind and two optional slots in one preferences record; nothing
 * here ties a slot to a positive count.
 */
#pragma once
// Equipment owned (pieces per kind) and the two equipment slots.
#include <map>
#include <optional>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "core/prefs/SafeInt.h"
#include "game/data/EEquip.h"

namespace game {

struct EquipPrefs_v1 : core::PrefsRecord<EquipPrefs_v1>, core::AutosaveToPrefsAttribute {
  std::map<EEquip, core::SafeInt> EquipToCount;
  // An empty slot needs the optional, because value 0 is already Armor.
  std::optional<EEquip> Slot1;
  std::optional<EEquip> Slot2;

  std::string PrefsKey() const override { return "EquipPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<EquipPrefs_v1>& m) {
    using T = EquipPrefs_v1;
    // The Stored names do not follow the field order, so keep each pair as it is.
    m.Field("EquipToCount", &T::EquipToCount).Stored("EPv19");
    m.Field("Slot1", &T::Slot1).Stored("EPv17");
    m.Field("Slot2", &T::Slot2).Stored("EPv18");
  }
};

}  // namespace game
