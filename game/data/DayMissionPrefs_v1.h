#pragma once
// The daily-mission screen's state: the day its missions were made, how many are done, whether
// the day's reward was taken.
#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"

namespace game {

struct DayMissionPrefs_v1 : core::PrefsRecord<DayMissionPrefs_v1>, core::AutosaveToPrefsAttribute {
  int LastDayInited = -1;
  int CountOfDone = 0;
  bool RewardDone = false;

  std::string PrefsKey() const override { return "DayMissionPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<DayMissionPrefs_v1>& m) {
    using T = DayMissionPrefs_v1;
    m.Field("LastDayInited", &T::LastDayInited).Stored("LastDayViewedMissions");
    m.Field("CountOfDone", &T::CountOfDone);
    m.Field("RewardDone", &T::RewardDone);
  }
};

}  // namespace game
