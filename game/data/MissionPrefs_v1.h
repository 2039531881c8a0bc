#pragma once
// Story progress: the highest mission won, perfect and side objectives done, deaths in the current
// mission, and which mission card last played its unlock animation.
#include <optional>
#include <string>
#include <vector>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "core/prefs/SafeInt.h"
#include "game/data/MissionStars.h"

namespace game {

struct MissionPrefs_v1 : core::PrefsRecord<MissionPrefs_v1>, core::AutosaveToPrefsAttribute {
  std::optional<std::string> LastLoadedMission;  // a mission book key; empty reference by default
  core::SafeInt LastMissionIndexDone = 0;        // missions are numbered from 1; 0: none won
  int LastMissionViewed = -1000;
  int CurrentMissionDeadCount = 0;
  std::vector<int> PerfectRunMissionsDone;
  std::vector<int> SideMissionsDone;

  std::string PrefsKey() const override { return "RH01_v1"; }
  bool IsSync() const override { return true; }

  // Main: won (index <= LastMissionIndexDone); perfect: main and in PerfectRunMissionsDone; side:
  // index <= LastMissionIndexDone + 1 and in SideMissionsDone.
  MissionStars GetMissionStars(int index) const;
  // Records a finished run of mission `index` (does not save; the caller does).
  void NotifyMissionFinish(int index, bool isComplete, bool isPerfectComplete, bool isSideComplete);

  static void Describe(engine::meta::Members<MissionPrefs_v1>& m) {
    using T = MissionPrefs_v1;
    m.Field("LastLoadedMission", &T::LastLoadedMission).Stored("RM391");
    m.Field("LastMissionIndexDone", &T::LastMissionIndexDone).Stored("RM392");
    m.Field("LastMissionViewed", &T::LastMissionViewed).Stored("RM393");
    m.Field("CurrentMissionDeadCount", &T::CurrentMissionDeadCount).Stored("RM394");
    m.Field("PerfectRunMissionsDone", &T::PerfectRunMissionsDone).Stored("RM395");
    m.Field("SideMissionsDone", &T::SideMissionsDone).Stored("RM396");
  }
};

}  // namespace game
