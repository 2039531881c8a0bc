#pragma once
// Energy units and when the current refill interval began (local clock).
#include "core/prefs/BasePrefs.h"
#include "engine/meta/LocalDateTime.h"

namespace game {

struct EnergyPrefs_v1 : core::PrefsRecord<EnergyPrefs_v1> {
  int CurrentEnergy = 0;
  engine::meta::LocalDateTime StartingRefillAtTime = MinDate();

  std::string PrefsKey() const override { return "ER_v1"; }
  bool IsSync() const override { return true; }

  // The smallest date, 0001-01-01T00:00:00 with offset zero: "never".
  static engine::meta::LocalDateTime MinDate();

  static void Describe(engine::meta::Members<EnergyPrefs_v1>& m) {
    m.Field("CurrentEnergy", &EnergyPrefs_v1::CurrentEnergy).Stored("ER1");
    m.Field("StartingRefillAtTime", &EnergyPrefs_v1::StartingRefillAtTime).Stored("ER2");
  }
};

}  // namespace game
