#pragma once
// Rewarded videos left to watch today.
#include "core/prefs/BasePrefs.h"
#include "engine/meta/LocalDateTime.h"

namespace game {

struct VideoRewardPrefs_v1 : core::PrefsRecord<VideoRewardPrefs_v1> {
  int _remainWatchOnDay = 0;
  int _lastDay = 0;  // day of the year (1 to 366) the counter belongs to

  std::string PrefsKey() const override { return "VideoRewardPrefs_v1"; }
  bool IsSync() const override { return true; }

  // Videos left today: on a new day of the year the counter starts again at 3. Does not save.
  int UpdateWatchCounterOnDay();
  int UpdateWatchCounterOnDay(const engine::meta::LocalDateTime& now);
  // One video watched: the counter goes down by one and the record is saved.
  void ConsumeWatch();
  int RemainWatchOnDay() const { return _remainWatchOnDay; }

  static constexpr int kWatchesPerDay = 3;

  static void Describe(engine::meta::Members<VideoRewardPrefs_v1>& m) {
    m.Field("_remainWatchOnDay", &VideoRewardPrefs_v1::_remainWatchOnDay).Stored("RemainWatchOnDay");
    m.Field("_lastDay", &VideoRewardPrefs_v1::_lastDay).Stored("LastDay");
  }
};

}  // namespace game
