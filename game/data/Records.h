#pragma once
// The game's save records (one header each), for code that needs all of them; their operations
// beyond plain fields are defined in Records.cpp. Prefs (Prefs.h) holds the loaded ones.
#include "game/data/AnalyticsPrefs_v1.h"
#include "game/data/DailyRetentionPrefs_v1.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/DevPrefs_v1.h"
#include "game/data/EnergyPrefs_v1.h"
#include "game/data/EquipPrefs_v1.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/MoneyPrefs_v1.h"
#include "game/data/ObjectsMeetPrefs_v1.h"
#include "game/data/SettingsPrefs_v1.h"
#include "game/data/StatisticPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/data/VideoRewardPrefs_v1.h"
#include "game/data/WeaponPrefs_v1.h"
