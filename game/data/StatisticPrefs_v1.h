#pragma once
// Play statistics: runs, distance, time, earnings, the endless record, and the menu's launch days
// (whole days since 1 January 2018, local time; -1: not yet set).
#include <cstdint>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"

namespace game {

struct StatisticPrefs_v1 : core::PrefsRecord<StatisticPrefs_v1>, core::AutosaveToPrefsAttribute {
  int RunCount = 0;
  int TotalDistance = 0;
  int EndlessRecordKills = 0;
  int TotalSecondsOnRun = 0;
  std::int64_t TotalMoneyEarned = 0;
  std::int64_t TotalGemsEarned = 0;
  int LastLaunchedDay = -1;
  int FirstDayLaunch = -1;

  std::string PrefsKey() const override { return "StatisticPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<StatisticPrefs_v1>& m) {
    using T = StatisticPrefs_v1;
    m.Field("RunCount", &T::RunCount);
    m.Field("TotalDistance", &T::TotalDistance);
    m.Field("EndlessRecordKills", &T::EndlessRecordKills).Stored("StatPref_F34");
    m.Field("TotalSecondsOnRun", &T::TotalSecondsOnRun);
    m.Field("TotalMoneyEarned", &T::TotalMoneyEarned);
    m.Field("TotalGemsEarned", &T::TotalGemsEarned);
    m.Field("LastLaunchedDay", &T::LastLaunchedDay).Stored("LastlaunchedDay");
    m.Field("FirstDayLaunch", &T::FirstDayLaunch).Stored("FirstlaunchedDay");
  }
};

}  // namespace game
