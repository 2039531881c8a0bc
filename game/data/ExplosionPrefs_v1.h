/*
 * Keeps piece counts by explosive kind, an optional chosen kind and a tutorial flag in one
 * preferences record; nothing here checks that the chosen kind has pieces left.
 */
#pragma once
// Explosives owned (pieces per kind), the kind chosen for runs, and the grenade tutorial's gift.
#include <map>
#include <optional>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "core/prefs/SafeInt.h"
#include "game/data/EExplosive.h"

namespace game {

struct ExplosionPrefs_v1 : core::PrefsRecord<ExplosionPrefs_v1>, core::AutosaveToPrefsAttribute {
  std::map<EExplosive, core::SafeInt> ExplosionToCount;
  // Empty means no kind is chosen; 0 could not say so, being Explo3.
  std::optional<EExplosive> ActiveExplosion;
  bool TakeTutorial2Grenade = false;

  std::string PrefsKey() const override { return "ExplosionPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<ExplosionPrefs_v1>& m) {
    using T = ExplosionPrefs_v1;
    m.Field("ExplosionToCount", &T::ExplosionToCount);
    m.Field("ActiveExplosion", &T::ActiveExplosion);
    // Only this field has a Stored name; the two above go by their member names.
    m.Field("TakeTutorial2Grenade", &T::TakeTutorial2Grenade).Stored("EXPp20");
  }
};

}  // namespace game
