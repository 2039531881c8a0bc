/*
 * Keeps one enum value as a preferences record under its own key, with IsSync answering false.
 */
#pragma once
// The developer overlay's mode.
#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "game/data/EDevContextState.h"

namespace game {

struct DevPrefs_v1 : core::PrefsRecord<DevPrefs_v1>, core::AutosaveToPrefsAttribute {
  EDevContextState DevContextState = EDevContextState::None;

  std::string PrefsKey() const override { return "DevPrefs_v1"; }
  bool IsSync() const override { return false; }

  static void Describe(engine::meta::Members<DevPrefs_v1>& m) {
    // There is no separate Stored name here, so this string must stay stable for existing records.
    m.Field("DevContextState", &DevPrefs_v1::DevContextState);
  }
};

}  // namespace game
