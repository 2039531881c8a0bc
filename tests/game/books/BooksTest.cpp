#include "game/books/Books.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/books/BookError.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "game/data/EWeapon.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::Books;
using game::EEnviroment;
using game::EQualityLevel;

class BooksTest : public ::testing::Test {
 protected:
  void UseAssets(const std::filesystem::path& dir) {
    engine::Paths::SetAssetsDir(dir);
    Books::ResetForTests();
  }
  void SetUp() override { _saved = engine::Paths::AssetsDir(); }
  void TearDown() override {
    engine::Paths::SetAssetsDir(_saved);
    Books::ResetForTests();
  }
  std::filesystem::path _saved;
};

TEST_F(BooksTest, AuthoredSettingsBooksLoadCleanly) {
  UseAssets(DL_SOURCE_ASSETS);
  LogCapture log;
  Books::Load();
  for (const auto& e : log.Entries()) {
    if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
  }
  const auto& energy = Books::EnergySettings();
  EXPECT_GT(energy.MaxEnergy, 0);
  EXPECT_GT(energy.SecondsToRefillOne, 0);
  EXPECT_GT(energy.RefillCost.Amount(), 0);
  EXPECT_EQ(Books::MissionRewards().RepeatMissionPercent, 30);
  EXPECT_EQ(Books::MissionRewards().RepeatReward(125), 37);
  EXPECT_GT(Books::RevenueSettings().VideoRewardMainMenu.Coins, 0);
  EXPECT_FALSE(Books::RevenueSettings().ActualStoreID().empty());
  const auto& graphics = Books::GraphicSettings();
  EXPECT_EQ(graphics.GetQualityFogOffset(EQualityLevel::Low), -40.0f);
  EXPECT_EQ(graphics.GetEnviromentFogOffset(EEnviroment::SubwayA), -25.0f);
  EXPECT_EQ(graphics.GetEnviromentFogOffset(EEnviroment::Test), 0.0f);  // no entry
  EXPECT_EQ(graphics.GetBloodEffectDistance(EQualityLevel::Best), 40.0f);
  ASSERT_TRUE(Books::Lang());
}

TEST_F(BooksTest, FolderBooksAreKeyedByNameAndNumber) {
  UseAssets(std::filesystem::path(DL_TEST_DATA) / "books" / "game");
  LogCapture log;
  EXPECT_EQ(Books::Mission().Count(), 2u);
  EXPECT_NO_THROW((void)Books::Mission()[1]);
  EXPECT_NO_THROW((void)Books::Mission()["2"]);
  EXPECT_NO_THROW((void)Books::WeaponParams()[game::EWeapon::Revolver]);
  EXPECT_THROW((void)Books::Mission()[3], core::BookError);
  EXPECT_EQ(Books::Equip().Count(), 0u);  // no folder yet: an empty book, silently (authored later)
  EXPECT_FALSE(log.Contains("Books/Consumables", LogLevel::Warning));
  // Missing and broken settings books are reported and give their defaults.
  EXPECT_TRUE(log.Contains("Book Books/EnergySettings/EnergySettings not found", LogLevel::Error));
  EXPECT_TRUE(log.Contains("MissionRewards/MissionRewards.json cannot be read", LogLevel::Error));
  EXPECT_EQ(Books::MissionRewards().RepeatMissionPercent, 30);
  EXPECT_EQ(Books::EnergySettings().MaxEnergy, game::EnergySettingsBook{}.MaxEnergy);
}

TEST(GraphicSettingsBook, LookupsAnswerZeroOrFailLoudly) {
  game::GraphicSettingsBook book;
  book.QualityToOffsets = {{EQualityLevel::Medium, -5}, {EQualityLevel::Medium, -7}};
  book.QualityToBlood = {{EQualityLevel::Low, 10}};
  EXPECT_EQ(book.GetQualityFogOffset(EQualityLevel::Medium), -5.0f);  // the first entry
  EXPECT_EQ(book.GetQualityFogOffset(EQualityLevel::Best), 0.0f);
  EXPECT_EQ(book.GetBloodEffectDistance(EQualityLevel::Low), 10.0f);
  try {
    book.GetBloodEffectDistance(EQualityLevel::Best);
    ADD_FAILURE();
  } catch (const core::BookError& e) {
    EXPECT_STREQ(e.what(), "GraphicSettings: QualityToBlood has no entry for Best");
  }
  game::GraphicSettingsBook twice;
  twice.QualityToBlood = {{EQualityLevel::Low, 10}, {EQualityLevel::Low, 12}};
  EXPECT_THROW(twice.GetBloodEffectDistance(EQualityLevel::Low), core::BookError);
}

}  // namespace
