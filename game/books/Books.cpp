/*
 * Loads the design-data books into one shared set on first use and hands out references into it.
 * Each getter goes through All, which calls Load, and Load returns at once when the set already
 * exists. The set is filled in a local and published as the last step, so an exception midway
 * leaves the holder empty and the next use tries again.
 */
#include "game/books/Books.h"

#include "core/books/BooksCore.h"
#include "engine/base/Log.h"
#include "game/lang/LangBookLoader.h"

namespace game {

namespace {

struct AllBooks {
  std::shared_ptr<const core::LangBook> Lang;
  WeaponParamsBook WeaponParams;
  MissionBook Mission;
  EquipBook Equip;
  ExplosiveBook Explosive;
  EnergySettingsBook EnergySettings;
  RevenueSettingsBook RevenueSettings;
  MissionRewardsBook MissionRewards;
  SoundEffectsBook SoundEffects;
  GraphicSettingsBook GraphicSettings;
};

// A function-local static is constructed on the first call, so a getter used during another file's
// static initialisation still finds a constructed holder.
std::unique_ptr<AllBooks>& Holder() {
  static std::unique_ptr<AllBooks> books;
  return books;
}

const AllBooks& All() {
  Books::Load();
  return *Holder();
}

}  // namespace

void Books::Load() {
  if (Holder()) return;
  using core::BooksCore;
  auto books = std::make_unique<AllBooks>();
  books->Lang = LangBookLoader::Load(kLangPath);
  books->WeaponParams = BooksCore::GetBookFromManyAssets<WeaponParamsBook>(kWeaponParamsPath);
  for (const auto& [name, params] : books->WeaponParams.GetDictionary()) {
    // The entries are const here, so a problem is only logged and the entry stays in the book as
    // loaded.
    if (std::string error = params.Check(); !error.empty()) {
      engine::Log::Error(std::string(BooksCore::kRoot) + kWeaponParamsPath + "/" + name + ": " + error);
    }
  }
  // The mission, equipment and explosive books are authored with the missions and equipment; until
  // then their folders are absent and the books empty. Make them Required then.
  constexpr auto later = BooksCore::Folder::ExpectedLater;
  books->Mission = BooksCore::GetBookFromManyAssets<MissionBook>(kMissionPath, later);
  books->Equip = BooksCore::GetBookFromManyAssets<EquipBook>(kEquipPath, later);
  books->Explosive = BooksCore::GetBookFromManyAssets<ExplosiveBook>(kExplosivePath, later);
  books->EnergySettings = BooksCore::GetBookFromAsset<EnergySettingsBook>(kEnergySettingsPath);
  // This check replaces bad values in place, so it has to run while the book is still writable,
  // before getters hand it out as const.
  if (std::string error = books->EnergySettings.Check(); !error.empty())
    engine::Log::Error(std::string(BooksCore::kRoot) + kEnergySettingsPath + ": " + error);
  books->RevenueSettings = BooksCore::GetBookFromAsset<RevenueSettingsBook>(kRevenueSettingsPath);
  books->MissionRewards = BooksCore::GetBookFromAsset<MissionRewardsBook>(kMissionRewardsPath);
  books->SoundEffects = BooksCore::GetBookFromAsset<SoundEffectsBook>(kSoundEffectsPath);
  books->GraphicSettings = BooksCore::GetBookFromAsset<GraphicSettingsBook>(kGraphicSettingsPath);
  Holder() = std::move(books);
}

// References taken from the getters earlier dangle after this, because they point into the
// destroyed set; a copied Lang pointer keeps its book alive.
void Books::ResetForTests() { Holder().reset(); }

const std::shared_ptr<const core::LangBook>& Books::Lang() { return All().Lang; }
const WeaponParamsBook& Books::WeaponParams() { return All().WeaponParams; }
const MissionBook& Books::Mission() { return All().Mission; }
const EquipBook& Books::Equip() { return All().Equip; }
const ExplosiveBook& Books::Explosive() { return All().Explosive; }
const EnergySettingsBook& Books::EnergySettings() { return All().EnergySettings; }
const RevenueSettingsBook& Books::RevenueSettings() { return All().RevenueSettings; }
const MissionRewardsBook& Books::MissionRewards() { return All().MissionRewards; }
const SoundEffectsBook& Books::SoundEffects() { return All().SoundEffects; }
const GraphicSettingsBook& Books::GraphicSettings() { return All().GraphicSettings; }

}  // namespace game
