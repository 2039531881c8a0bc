/*
 * Keeps both balances as protected numbers in one synchronised record, and ties each to the name
 * it is stored under.
 */
#pragma once
// Coins and gems; changed only through the currency manager.
#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "core/prefs/SafeLong.h"

namespace game {

struct MoneyPrefs_v1 : core::PrefsRecord<MoneyPrefs_v1>, core::AutosaveToPrefsAttribute {
  core::SafeLong Coins = 0;
  core::SafeLong Gems = 0;

  std::string PrefsKey() const override { return "FK7_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<MoneyPrefs_v1>& m) {
    // FK397 and FK399 are storage names, kept apart from the field names used in code.
    m.Field("Coins", &MoneyPrefs_v1::Coins).Stored("FK397");
    m.Field("Gems", &MoneyPrefs_v1::Gems).Stored("FK399");
  }
};

}  // namespace game
