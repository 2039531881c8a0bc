#pragma once
// The static holder of the game's save records. Init() loads them all (the application root calls
// it once at start, then core::PrefsCore::SavingAllow(true)); Reload() re-reads them after a cloud
// restore or when the start scene is entered again. The pointers are owned by core::PrefsCore and
// change at every Init/Reload: anything that keeps a record must fetch it again afterwards.
//
// Saving: change a record, then Prefs::Save(*Prefs::Money) (a versioned save, durable when it
// returns). At quit: core::PrefsCore::SavePrefsMarkedAutoSave().
#include <memory>
#include <vector>

#include "core/prefs/PrefsCore.h"
#include "game/data/Records.h"

namespace game {

class Prefs {
 public:
  static constexpr const char* kPostfix = "_b5";

  static inline UserFlagsPrefs_v1* UserFlags = nullptr;
  static inline SettingsPrefs_v1* Settings = nullptr;
  static inline WeaponPrefs_v1* Weapon = nullptr;
  static inline MissionPrefs_v1* Mission = nullptr;
  static inline ObjectsMeetPrefs_v1* ObjectsMeet = nullptr;
  static inline DevPrefs_v1* Dev = nullptr;
  static inline StatisticPrefs_v1* Statistic = nullptr;
  static inline DayMissionPrefs_v1* DayMission = nullptr;
  static inline ExplosionPrefs_v1* Explosion = nullptr;
  static inline EquipPrefs_v1* Equip = nullptr;
  static inline EnergyPrefs_v1* Energy = nullptr;
  static inline MoneyPrefs_v1* Money = nullptr;
  static inline VideoRewardPrefs_v1* VideoReward = nullptr;
  static inline DailyRetentionPrefs_v1* DailyRetention = nullptr;
  static inline AnalyticsPrefs_v1* AnalyticsPrefs = nullptr;

  // PrefsCore::Init("_b5"), then registers and loads the fifteen records in their fixed order.
  static void Init();
  // Logs "Reload prefs", forgets every record and runs Init() again.
  static void Reload();
  // True once Init has run (until Clear).
  static bool IsInited() { return UserFlags != nullptr; }
  // Forgets every record (core::PrefsCore::Clear) and empties the pointers (part of the state reset).
  static void Clear();
  static const std::vector<core::PrefsCore::Entry>& AllPrefses() { return core::PrefsCore::AllPrefses(); }

  // A versioned save of one record, as every game caller does it: PrefsCore::Save(record, true, false).
  static bool Save(core::BasePrefs& record) { return core::PrefsCore::Save(record, true, false); }

  // Fresh default records of the version record and every game record, in registration order (for
  // tools that read a store without loading it into the game).
  static std::vector<std::unique_ptr<core::BasePrefs>> CreateAllDefaults();
};

}  // namespace game
