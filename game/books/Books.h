#pragma once
// The game's design-data books, loaded together from "Books/" the first time any of them is used
// (in practice during the one-time start-up) and kept, read-only, for the life of the process.
// Folder books are keyed by enumeration member name (weapons, equipment, explosives) or by decimal
// mission number: Books::Mission()[1], Books::WeaponParams()[EWeapon::Revolver]; a missing key
// throws core::BookError. A missing or unreadable settings book is logged and gives its defaults.
// Main thread only.
#include <memory>

#include "core/books/BookFromManyAssets.h"
#include "core/lang/LangBook.h"
#include "game/books/EnergySettingsBook.h"
#include "game/books/EquipParams.h"
#include "game/books/ExplosiveParams.h"
#include "game/books/GraphicSettingsBook.h"
#include "game/books/MissionParamsHolder.h"
#include "game/books/MissionRewardsBook.h"
#include "game/books/RevenueSettingsBook.h"
#include "game/books/SoundEffectsBook.h"
#include "game/books/WeaponParams.h"

namespace game {

using WeaponParamsBook = core::BookFromManyAssets<WeaponParams>;
using MissionBook = core::BookFromManyAssets<MissionParamsHolder>;
using EquipBook = core::BookFromManyAssets<EquipParams>;
using ExplosiveBook = core::BookFromManyAssets<ExplosiveParams>;

class Books {
 public:
  // Paths below "Books/".
  static constexpr const char* kLangPath = "Localization/Localization";
  static constexpr const char* kWeaponParamsPath = "WeaponParams";
  static constexpr const char* kMissionPath = "Mission";
  static constexpr const char* kEquipPath = "Consumables";
  static constexpr const char* kExplosivePath = "Explosive";
  static constexpr const char* kEnergySettingsPath = "EnergySettings/EnergySettings";
  static constexpr const char* kRevenueSettingsPath = "RevenueSettings/RevenueSettings";
  static constexpr const char* kMissionRewardsPath = "MissionRewards/MissionRewards";
  static constexpr const char* kSoundEffectsPath = "SoundEffects/SoundEffects";
  static constexpr const char* kGraphicSettingsPath = "GraphicSettings/GraphicSettings";

  // Null when the localisation book is missing or unreadable (logged).
  static const std::shared_ptr<const core::LangBook>& Lang();
  static const WeaponParamsBook& WeaponParams();
  static const MissionBook& Mission();
  static const EquipBook& Equip();
  static const ExplosiveBook& Explosive();
  static const EnergySettingsBook& EnergySettings();
  static const RevenueSettingsBook& RevenueSettings();
  static const MissionRewardsBook& MissionRewards();
  static const SoundEffectsBook& SoundEffects();
  static const GraphicSettingsBook& GraphicSettings();

  // Loads every book now, in the order above; later calls do nothing. A folder with two assets of
  // the same name throws core::BookError (and the books stay unloaded).
  static void Load();
  // Tests only: forgets the books, so the next use loads them again from the current assets folder.
  static void ResetForTests();
};

}  // namespace game
