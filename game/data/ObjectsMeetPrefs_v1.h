#pragma once
// The kinds of enemies and objects the player has met (for the first-meeting announcements).
#include <algorithm>
#include <vector>

#include "core/prefs/BasePrefs.h"
#include "game/data/EFieldObject.h"

namespace game {

struct ObjectsMeetPrefs_v1 : core::PrefsRecord<ObjectsMeetPrefs_v1> {
  std::vector<EFieldObject> Objects;

  bool Has(EFieldObject kind) const {
    return std::find(Objects.begin(), Objects.end(), kind) != Objects.end();
  }
  // Adds `kind` unless it is held already; whether it was added.
  bool Add(EFieldObject kind) {
    if (Has(kind)) return false;
    Objects.push_back(kind);
    return true;
  }

  std::string PrefsKey() const override { return "ObjectsMeetPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<ObjectsMeetPrefs_v1>& m) {
    m.Field("Objects", &ObjectsMeetPrefs_v1::Objects);
  }
};

}  // namespace game
