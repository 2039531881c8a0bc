#include "game/data/Prefs.h"

#include "engine/base/Log.h"

namespace game {

void Prefs::Init() {
  using core::PrefsCore;
  PrefsCore::Init(kPostfix);
  UserFlags = &PrefsCore::RegisterAndLoad<UserFlagsPrefs_v1>();
  Settings = &PrefsCore::RegisterAndLoad<SettingsPrefs_v1>();
  Weapon = &PrefsCore::RegisterAndLoad<WeaponPrefs_v1>();
  Mission = &PrefsCore::RegisterAndLoad<MissionPrefs_v1>();
  ObjectsMeet = &PrefsCore::RegisterAndLoad<ObjectsMeetPrefs_v1>();
  Dev = &PrefsCore::RegisterAndLoad<DevPrefs_v1>();
  Statistic = &PrefsCore::RegisterAndLoad<StatisticPrefs_v1>();
  DayMission = &PrefsCore::RegisterAndLoad<DayMissionPrefs_v1>();
  Explosion = &PrefsCore::RegisterAndLoad<ExplosionPrefs_v1>();
  Equip = &PrefsCore::RegisterAndLoad<EquipPrefs_v1>();
  Energy = &PrefsCore::RegisterAndLoad<EnergyPrefs_v1>();
  Money = &PrefsCore::RegisterAndLoad<MoneyPrefs_v1>();
  VideoReward = &PrefsCore::RegisterAndLoad<VideoRewardPrefs_v1>();
  DailyRetention = &PrefsCore::RegisterAndLoad<DailyRetentionPrefs_v1>();
  AnalyticsPrefs = &PrefsCore::RegisterAndLoad<AnalyticsPrefs_v1>();
}

void Prefs::Clear() {
  core::PrefsCore::Clear();
  UserFlags = nullptr;
  Settings = nullptr;
  Weapon = nullptr;
  Mission = nullptr;
  ObjectsMeet = nullptr;
  Dev = nullptr;
  Statistic = nullptr;
  DayMission = nullptr;
  Explosion = nullptr;
  Equip = nullptr;
  Energy = nullptr;
  Money = nullptr;
  VideoReward = nullptr;
  DailyRetention = nullptr;
  AnalyticsPrefs = nullptr;
}

void Prefs::Reload() {
  engine::Log::Info("Reload prefs");
  core::PrefsCore::Clear();
  Init();
}

std::vector<std::unique_ptr<core::BasePrefs>> Prefs::CreateAllDefaults() {
  std::vector<std::unique_ptr<core::BasePrefs>> all;
  all.push_back(std::make_unique<core::VersionPrefs>());
  all.push_back(std::make_unique<UserFlagsPrefs_v1>());
  all.push_back(std::make_unique<SettingsPrefs_v1>());
  all.push_back(std::make_unique<WeaponPrefs_v1>());
  all.push_back(std::make_unique<MissionPrefs_v1>());
  all.push_back(std::make_unique<ObjectsMeetPrefs_v1>());
  all.push_back(std::make_unique<DevPrefs_v1>());
  all.push_back(std::make_unique<StatisticPrefs_v1>());
  all.push_back(std::make_unique<DayMissionPrefs_v1>());
  all.push_back(std::make_unique<ExplosionPrefs_v1>());
  all.push_back(std::make_unique<EquipPrefs_v1>());
  all.push_back(std::make_unique<EnergyPrefs_v1>());
  all.push_back(std::make_unique<MoneyPrefs_v1>());
  all.push_back(std::make_unique<VideoRewardPrefs_v1>());
  all.push_back(std::make_unique<DailyRetentionPrefs_v1>());
  all.push_back(std::make_unique<AnalyticsPrefs_v1>());
  return all;
}

}  // namespace game
