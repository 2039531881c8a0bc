#pragma once
// The daily entry reward: the last day it was taken (whole days since 1 January 2017, local time)
// and how many double-reward runs are left.
#include "core/prefs/BasePrefs.h"
#include "engine/meta/LocalDateTime.h"

namespace game {

struct DailyRetentionPrefs_v1 : core::PrefsRecord<DailyRetentionPrefs_v1> {
  int LastDayEnterReward = 0;
  int NumberOfTwiceReward = 0;

  std::string PrefsKey() const override { return "DRPrefs_v1"; }
  bool IsSync() const override { return true; }

  // Whole days from 1 January 2017, 00:00 local time, to `now` (local time).
  static int GetCurrentDay();
  static int GetCurrentDay(const engine::meta::LocalDateTime& now);
  // The entry reward, at most once per day: sets three double rewards. Does not save.
  bool TryTakeDailyEnterReward();
  bool TryTakeDailyEnterReward(int currentDay);
  // Uses one double reward when any is left; saves the record either way.
  bool TryTakeTwiceReward();
  // The first launch: today counts as taken, no double rewards.
  void FirstTimeInit();

  static void Describe(engine::meta::Members<DailyRetentionPrefs_v1>& m) {
    m.Field("LastDayEnterReward", &DailyRetentionPrefs_v1::LastDayEnterReward).Stored("DRP1");
    m.Field("NumberOfTwiceReward", &DailyRetentionPrefs_v1::NumberOfTwiceReward).Stored("DRP2");
  }
};

}  // namespace game
