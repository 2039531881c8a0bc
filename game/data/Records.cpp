// Operations of the save records that have more than fields.
#include "game/data/Records.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"
#include "game/data/Prefs.h"

namespace game {
namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// UserFlagsPrefs_v1

std::optional<ETutorial> UserFlagsPrefs_v1::NeedShowMenuTutorial() const {
  // Before Prefs::Init there is no mission record; progress then counts as 0, which matches no
  // case below, so no tutorial is due.
  return NeedShowMenuTutorial(Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0);
}

// The tests are for equality: a tutorial is due only while the last finished mission is exactly
// its number. At n == 13 an uncompleted daily tutorial is no longer returned.
std::optional<ETutorial> UserFlagsPrefs_v1::NeedShowMenuTutorial(int n) const {
  if (n == 1 && !WeaponTutorialCompleted) return ETutorial::MenuTutor1Basic;
  if (n == 11 && !BestiariumTutorialCompleted) return ETutorial::MenuTutor3Bestiarium;
  if (n == 12 && !DailyTutorialCompleted) return ETutorial::MenuTutor5Daily;
  if (n == 21 && !GasMaskTutorialCompleted) return ETutorial::MenuTutorGasMask;
  return std::nullopt;
}

// WeaponPrefs_v1

bool WeaponPrefs_v1::IsBought(EWeapon weapon) const {
  const int w = static_cast<int>(weapon);
  return std::any_of(BoughtWeapons.begin(), BoughtWeapons.end(),
                     [w](const core::SafeInt& b) { return b.Value() == w; });
}

// A weapon without an entry is at level 0; find() is used so that asking does not add one to the
// map.
int WeaponPrefs_v1::UpgradeLevel(EWeapon weapon) const {
  auto it = WeaponToUpgradeLevel.find(weapon);
  return it == WeaponToUpgradeLevel.end() ? 0 : it->second.Value();
}

// MissionPrefs_v1

MissionStars MissionPrefs_v1::GetMissionStars(int index) const {
  const int done = LastMissionIndexDone.Value();
  MissionStars stars;
  stars.IsMainComplete = done >= index;
  stars.IsPerfectComplete = stars.IsMainComplete && Contains(PerfectRunMissionsDone, index);
  // The side star may run one mission ahead of the main one: with done = 4, mission 5 can show it
  // and mission 6 cannot, even if listed.
  stars.IsSideComplete = done + 1 >= index && Contains(SideMissionsDone, index);
  return stars;
}

void MissionPrefs_v1::NotifyMissionFinish(int index, bool isComplete, bool isPerfectComplete,
                                          bool isSideComplete) {
  // Taken before progress moves. With done = 4 a perfect run of mission 5 reads as false here even
  // if it is listed, so the Contains checks below are what keep duplicates out.
  const MissionStars before = GetMissionStars(index);
  if (isComplete) {
    // Progress only moves forward: replaying mission 3 with 7 done leaves 7.
    if (LastMissionIndexDone.Value() < index) LastMissionIndexDone = index;
    if (isPerfectComplete && !before.IsPerfectComplete && !Contains(PerfectRunMissionsDone, index))
      PerfectRunMissionsDone.push_back(index);
  }
  // Outside the isComplete branch, so a side objective counts even when the mission itself was not
  // finished.
  if (isSideComplete && !before.IsSideComplete && !Contains(SideMissionsDone, index))
    SideMissionsDone.push_back(index);
}

// EnergyPrefs_v1

engine::meta::LocalDateTime EnergyPrefs_v1::MinDate() {
  using namespace std::chrono;
  engine::meta::LocalDateTime min;
  min.Utc = time_point_cast<engine::meta::LocalDateTime::Ticks>(sys_days(year(1) / January / 1));
  return min;
}

// VideoRewardPrefs_v1

int VideoRewardPrefs_v1::UpdateWatchCounterOnDay() {
  return UpdateWatchCounterOnDay(engine::Calendar::Now());
}

int VideoRewardPrefs_v1::UpdateWatchCounterOnDay(const engine::meta::LocalDateTime& now) {
  const int dayOfYear = engine::Calendar::DayOfYear(now);
  // Later calls on the same day return what ConsumeWatch has left; a changed day refills the
  // count. Nothing is saved here.
  if (dayOfYear == _lastDay) return _remainWatchOnDay;
  _lastDay = dayOfYear;
  _remainWatchOnDay = kWatchesPerDay;
  return kWatchesPerDay;
}

void VideoRewardPrefs_v1::ConsumeWatch() {
  --_remainWatchOnDay;
  core::PrefsCore::Save(*this, true, false);
}

// DailyRetentionPrefs_v1

int DailyRetentionPrefs_v1::GetCurrentDay() { return GetCurrentDay(engine::Calendar::Now()); }

int DailyRetentionPrefs_v1::GetCurrentDay(const engine::meta::LocalDateTime& now) {
  using namespace std::chrono;
  // Counted from a fixed date, so the number keeps growing across a new year and can be compared
  // by order.
  return engine::Calendar::DaysSince(now, sys_days(year(2017) / January / 1));
}

bool DailyRetentionPrefs_v1::TryTakeDailyEnterReward() { return TryTakeDailyEnterReward(GetCurrentDay()); }

bool DailyRetentionPrefs_v1::TryTakeDailyEnterReward(int currentDay) {
  engine::Log::Info("try take daily enter reward" + std::to_string(currentDay) + " " +
                    std::to_string(LastDayEnterReward));
  // Also refuses when the clock was set back: with 100 stored, day 99 gets nothing.
  if (LastDayEnterReward >= currentDay) return false;
  LastDayEnterReward = currentDay;
  // Set, not added to: unused twice rewards from an earlier day do not pile up. The caller has to
  // save the record.
  NumberOfTwiceReward = 3;
  return true;
}

bool DailyRetentionPrefs_v1::TryTakeTwiceReward() {
  const bool granted = NumberOfTwiceReward > 0;
  if (granted) --NumberOfTwiceReward;
  core::PrefsCore::Save(*this, true, false);
  return granted;
}

void DailyRetentionPrefs_v1::FirstTimeInit() {
  // Marks today as already taken, so the first daily reward comes the next day.
  LastDayEnterReward = GetCurrentDay();
  NumberOfTwiceReward = 0;
}

}  // namespace game
