/*
 * Loads the game's data books from an assets folder and checks what they answer, then checks fog,
 * blood, render scale, upgrade and damage lookups on records filled by hand. The assets folder and
 * the loaded books are shared by the whole process, so a test that reads files sets the folder and
 * resets the books before its first lookup. Absent or bad data is expected to show in one of three
 * ways: a logged error with default values, an empty book, or a thrown BookError whose text names
 * the table and the level.
 */
#include "game/books/Books.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
  // Both steps are needed, in this order: the reset drops books read from an earlier folder, and
  // the next access then reads from dir. SetUp selects no folder, so each fixture test calls this
  // first.
  void UseAssets(const std::filesystem::path& dir) {
    engine::Paths::SetAssetsDir(dir);
    Books::ResetForTests();
  }
  void SetUp() override { _saved = engine::Paths::AssetsDir(); }
  void TearDown() override {
    engine::Paths::SetAssetsDir(_saved);
    Books::ResetForTests();
  }
  // The folder in force before the test. TearDown puts it back so that a later test does not
  // inherit this one's.
  std::filesystem::path _saved;
};

TEST_F(BooksTest, AuthoredSettingsBooksLoadCleanly) {
  UseAssets(DL_SOURCE_ASSETS);
  LogCapture log;
  Books::Load();
  // The capture exists before Load, so problems found while loading land in it. Each error becomes
  // a failure of its own with its text; warnings are let through.
  for (const auto& e : log.Entries()) {
    if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
  }
  const auto& energy = Books::EnergySettings();
  EXPECT_GT(energy.MaxEnergy, 0);
  EXPECT_GT(energy.SecondsToRefillOne, 0);
  EXPECT_GT(energy.RefillCost.Amount(), 0);
  EXPECT_EQ(Books::MissionRewards().RepeatMissionPercent, 30);
  // 30 percent of 125 is 37.5, and the reward drops the fraction.
  EXPECT_EQ(Books::MissionRewards().RepeatReward(125), 37);
  EXPECT_GT(Books::RevenueSettings().VideoRewardMainMenu.Coins, 0);
  EXPECT_FALSE(Books::RevenueSettings().ActualStoreID().empty());
  const auto& graphics = Books::GraphicSettings();
  EXPECT_EQ(graphics.GetQualityFogOffset(EQualityLevel::Low), -40.0f);
  EXPECT_EQ(graphics.GetEnviromentFogOffset(EEnviroment::SubwayA), -25.0f);
  EXPECT_EQ(graphics.GetEnviromentFogOffset(EEnviroment::Test), 0.0f);  // no entry
  EXPECT_EQ(graphics.GetBloodEffectDistance(EQualityLevel::Best), 40.0f);
  for (auto level : {EQualityLevel::Low, EQualityLevel::Medium, EQualityLevel::Best}) {
    // GetRenderScale itself throws outside 0.25 to 1, or for a level that is absent or listed
    // twice, so a bad authored entry ends the test here with the book's own message.
    float scale = graphics.GetRenderScale(level);
    EXPECT_TRUE(scale >= 0.25f && scale <= 1.0f) << engine::meta::EnumName(level);
  }
  EXPECT_LT(graphics.GetRenderScale(EQualityLevel::Low), graphics.GetRenderScale(EQualityLevel::Best));
  ASSERT_TRUE(Books::Lang());
}

TEST_F(BooksTest, FolderBooksAreKeyedByNameAndNumber) {
  UseAssets(std::filesystem::path(DL_TEST_DATA) / "books" / "game");
  LogCapture log;
  // Load is not called here: after the reset, the first access to a book reads it, and its errors
  // go to the log captured above.
  EXPECT_EQ(Books::Mission().Count(), 2u);
  // A mission is found by number or by text, and a weapon by its enum value. With two missions in
  // the folder, number 3 throws instead of giving a default record.
  EXPECT_NO_THROW((void)Books::Mission()[1]);
  EXPECT_NO_THROW((void)Books::Mission()["2"]);
  EXPECT_NO_THROW((void)Books::WeaponParams()[game::EWeapon::Revolver]);
  EXPECT_THROW((void)Books::Mission()[3], core::BookError);
  EXPECT_EQ(Books::Equip().Count(), 0u);  // no folder yet: an empty book, silently (authored later)
  EXPECT_FALSE(log.Contains("Books/Consumables", LogLevel::Warning));
  // Missing and broken settings books are reported and give their defaults.
  EXPECT_TRUE(log.Contains("Book Books/EnergySettings/EnergySettings not found", LogLevel::Error));
  EXPECT_TRUE(log.Contains("MissionRewards/MissionRewards.json cannot be read", LogLevel::Error));
  // The authored book also says 30, so this value alone would not show that a default was used;
  // the logged error above does.
  EXPECT_EQ(Books::MissionRewards().RepeatMissionPercent, 30);
  EXPECT_EQ(Books::EnergySettings().MaxEnergy, game::EnergySettingsBook{}.MaxEnergy);
}

TEST(GraphicSettingsBook, LookupsAnswerZeroOrFailLoudly) {
  game::GraphicSettingsBook book;
  // Fog offsets are lenient: of two entries for Medium the first wins, and a level without an
  // entry gives 0.
  book.QualityToOffsets = {{EQualityLevel::Medium, -5}, {EQualityLevel::Medium, -7}};
  book.QualityToBlood = {{EQualityLevel::Low, 10}};
  EXPECT_EQ(book.GetQualityFogOffset(EQualityLevel::Medium), -5.0f);  // the first entry
  EXPECT_EQ(book.GetQualityFogOffset(EQualityLevel::Best), 0.0f);
  EXPECT_EQ(book.GetBloodEffectDistance(EQualityLevel::Low), 10.0f);
  // The blood distance is strict, so a level without an entry throws. The catch is written out so
  // that the exact text can be compared, and ADD_FAILURE is reached only if nothing was thrown.
  try {
    book.GetBloodEffectDistance(EQualityLevel::Best);
    ADD_FAILURE();
  } catch (const core::BookError& e) {
    EXPECT_STREQ(e.what(), "GraphicSettings: QualityToBlood has no entry for Best");
  }
  game::GraphicSettingsBook twice;
  // Two entries for one level are an error here, where the fog offset would quietly take the
  // first.
  twice.QualityToBlood = {{EQualityLevel::Low, 10}, {EQualityLevel::Low, 12}};
  EXPECT_THROW(twice.GetBloodEffectDistance(EQualityLevel::Low), core::BookError);
}

TEST(GraphicSettingsBook, RenderScaleIsReadPerLevelAndABadOneIsAClearError) {
  game::GraphicSettingsBook book;
  // One usable level, one out of range and one listed twice. Both scales for Best are within
  // range, so the repeat is the only thing to report about it.
  book.QualityToRenderScale = {{EQualityLevel::Low, 0.5f},
                               {EQualityLevel::Medium, 1.5f},
                               {EQualityLevel::Best, 0.75f},
                               {EQualityLevel::Best, 0.8f}};
  // Only the level asked for is checked: Low answers although Medium and Best in the same table
  // are bad.
  EXPECT_EQ(book.GetRenderScale(EQualityLevel::Low), 0.5f);
  struct Case {
    game::GraphicSettingsBook book;
    EQualityLevel level;
    const char* error;
  };
  game::GraphicSettingsBook none, tiny;
  tiny.QualityToRenderScale = {{EQualityLevel::Low, 0.1f}};
  const Case cases[] = {
      {book, EQualityLevel::Medium,
       "GraphicSettings: QualityToRenderScale gives Medium the Scale 1.5; it must be from 0.25 to 1"},
      {book, EQualityLevel::Best, "GraphicSettings: QualityToRenderScale lists Best twice"},
      {tiny, EQualityLevel::Low,
       "GraphicSettings: QualityToRenderScale gives Low the Scale 0.1; it must be from 0.25 to 1"},
      {none, EQualityLevel::Low, "GraphicSettings: QualityToRenderScale has no entry for Low"},
  };
  for (const auto& c : cases) {
    try {
      c.book.GetRenderScale(c.level);
      ADD_FAILURE() << c.error;
    } catch (const core::BookError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace

namespace {

TEST(WeaponParamsTest, UpgradesCompoundAndAimRaisesDamage) {
  game::WeaponParams p;
  p.damage = 10;
  using U = game::EWeaponUpgrade;
  // Upgrades multiply instead of adding: 1.1 * 1.1 = 1.21, not 1.2, so a damage of 10 becomes
  // 12.1.
  p.LoadUpgrades({{U::UpgradeDamagePercent, 10, 0, false}, {U::UpgradeDamagePercent, 10, 0, false}});
  EXPECT_FLOAT_EQ(p._damageUpgradeMultiplayer, 1.21f);
  EXPECT_FLOAT_EQ(p.GetBaseDamageWithUpgrades(), 12.1f);
  // Each call starts again from a factor of 1, so an empty list takes the earlier upgrades away.
  p.LoadUpgrades({});
  EXPECT_FLOAT_EQ(p.GetBaseDamageWithUpgrades(), 10);
  // No aimed damage at factor 1; at 3: halfway to 2 while aiming, the full 3 at complete aim.
  struct Case {
    float factor, k, expected;
  };
  // With factor 3 the damage first grows as 10 * (1 + k), giving 15 at 0.5 and 19.98 at 0.998.
  // From 0.999 the aim counts as complete and the damage jumps to 30.
  for (Case c :
       {Case{1, 1, 10}, Case{3, 0, 10}, Case{3, 0.5f, 15}, Case{3, 0.998f, 19.98f}, Case{3, 0.999f, 30}}) {
    p.criticalDamageFactor = c.factor;
    EXPECT_NEAR(p.GetAimedDamage(c.k), c.expected, 1e-3) << c.factor << " " << c.k;
    // The dynamic damage may vary from call to call, so several draws are held to the range: an
    // aimed damage of 10 must stay between 8 and 12.5.
    for (int i = 0; i < 20; ++i) {
      const float d = p.GetDynamicDamage(c.k);
      EXPECT_GE(d, c.expected * 0.8f - 1e-3);
      EXPECT_LE(d, c.expected * 1.25f + 1e-3);
    }
  }
}

TEST(WeaponParamsTest, WeightedChoiceAndTheFanCheck) {
  // The weights add up to 4, so index 0 covers the first quarter, index 1 the second and index 2
  // the rest; 0.3 * 4 = 1.2 falls in the second.
  EXPECT_EQ(game::WeightedChoice({1, 1, 2}, 0.0f), 0);
  EXPECT_EQ(game::WeightedChoice({1, 1, 2}, 0.3f), 1);
  EXPECT_EQ(game::WeightedChoice({1, 1, 2}, 0.99f), 2);
  // With no weight at all the last index is chosen, so the answer is still a valid index.
  EXPECT_EQ(game::WeightedChoice({0, 0, 0}, 1.0f), 2);
  game::WeaponParams p;
  for (int n : {1, 3, 9}) {
    p.ShootProjectiles = n;
    EXPECT_EQ(p.Check(), "");
  }
  // Check returns an empty text for a usable record and otherwise a message with the field's name;
  // 2 projectiles are refused where 1, 3 and 9 pass.
  p.ShootProjectiles = 2;
  EXPECT_NE(p.Check().find("ShootProjectiles"), std::string::npos);
}

}  // namespace

namespace {

TEST(WeaponBookTest, EveryWeaponHasSoundDataAndTheKindsDiffer) {
  engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
  game::Books::ResetForTests();
  const auto& book = game::Books::WeaponParams();
  std::set<std::string> shots;
  // Counts through the numeric values, which works while AMrifle is the last weapon and the values
  // have no gaps.
  for (int i = 0; i <= static_cast<int>(game::EWeapon::AMrifle); ++i) {
    const auto w = static_cast<game::EWeapon>(i);
    const game::WeaponParams* p = book.Find(engine::meta::EnumName(w));
    ASSERT_TRUE(p) << engine::meta::EnumName(w);
    EXPECT_EQ(p->Check(), "");
    // An assertion, because the next lines read clips[0] and need the sound and at least one clip.
    ASSERT_TRUE(p->shootSound && !p->shootSound->clips.empty());
    EXPECT_TRUE(p->shootSound->clips[0].clip) << p->shootSound->clips[0].path;
    shots.insert(p->shootSound->clips[0].path);
  }
  // Weapons may share a shot sound, so only a minimum number of different paths is required.
  EXPECT_GE(shots.size(), 10u) << "a shotgun does not sound like a pistol";
  EXPECT_EQ(book[game::EWeapon::Bat].WeaponType, game::EWeaponType::Melee);
  EXPECT_GE(book[game::EWeapon::Shotgun].ShootProjectiles, 3);
  game::Books::ResetForTests();
}

}  // namespace
