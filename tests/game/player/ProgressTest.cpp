/*
 * Checks weapon unlocking, upgrade ladders and the handling of bad stored values, all through
 * static Progress calls that read and write the saved preferences. Tests write to the preferences
 * directly to set up a state, then ask Progress what it makes of it. One test carries the unlocked
 * upgrades on into WeaponParams, to show that the ladder's steps change the weapon's figures as
 * meant.
 */
#include "game/player/Progress.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/books/WeaponParams.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

using ProgressTest = PrefsFixture;

TEST_F(ProgressTest, UnlockTableByWonMissionsAndPurchases) {
  EXPECT_EQ(Progress::GetMissionDone(), 0);
  for (EWeapon w : {EWeapon::Thumper, EWeapon::Revolver, EWeapon::SWesson, EWeapon::Jackhammer,
                    EWeapon::Mac112X, EWeapon::ScarH, EWeapon::Minigun}) {
    EXPECT_TRUE(Progress::IsUnlockedWeapon(w)) << engine::meta::EnumName(w);
  }
  EXPECT_FALSE(Progress::IsUnlockedWeapon(EWeapon::Bat));
  // The value -100 lies below the starting count of 0 won missions, in keeping with a weapon that
  // is open from the start.
  EXPECT_EQ(Progress::GetWeaponUnlockedMission(EWeapon::Minigun), -100);
  // Reaching the number is enough: 12 opens the Shotgun, which needs 12, but not the Spas12, which
  // needs 19.
  Prefs::Mission->LastMissionIndexDone = 12;
  EXPECT_TRUE(Progress::IsUnlockedWeapon(EWeapon::Shotgun));
  EXPECT_FALSE(Progress::IsUnlockedWeapon(EWeapon::Spas12));
  const std::pair<EWeapon, int> table[] = {
      {EWeapon::Bat, 4},          {EWeapon::Glock2X, 8},    {EWeapon::Shotgun, 12}, {EWeapon::Spas12, 19},
      {EWeapon::DesertEagle, 26}, {EWeapon::RiffleOld, 28}, {EWeapon::SMG, 41},     {EWeapon::M4, 43},
      {EWeapon::AKA, 45},         {EWeapon::Sniper, 47},    {EWeapon::AMrifle, 51}, {EWeapon::FnMag240G, 55}};
  for (auto [w, n] : table) EXPECT_EQ(Progress::GetWeaponUnlockedMission(w), n) << engine::meta::EnumName(w);
  // This weapon needs mission 55 and only 12 are done, so the purchase alone must unlock it.
  Prefs::Weapon->BoughtWeapons.push_back(core::SafeInt(static_cast<int>(EWeapon::FnMag240G)));
  EXPECT_TRUE(Progress::IsBoughtWeapon(EWeapon::FnMag240G));
  EXPECT_TRUE(Progress::IsUnlockedWeapon(EWeapon::FnMag240G));
}

TEST_F(ProgressTest, LaddersHaveFiveCoinStepsAndTheRevolverStartsCheap) {
  // AMrifle has the value 18, so the loop covers 19 weapons and relies on the enum having no gaps.
  for (int i = 0; i <= static_cast<int>(EWeapon::AMrifle); ++i) {
    const auto w = static_cast<EWeapon>(i);
    const auto& ladder = Progress::Ladder(w);
    // Asserted and not just expected, because the checks below index into the ladder.
    ASSERT_EQ(ladder.size(), 5u) << engine::meta::EnumName(w);
    for (std::size_t k = 0; k < ladder.size(); ++k) {
      EXPECT_FALSE(ladder[k].IsPremium);
      if (w == EWeapon::Revolver && k == 0) {
        EXPECT_EQ(ladder[k].Cost, 100);
      } else {
        EXPECT_GE(ladder[k].Cost, 2000) << engine::meta::EnumName(w) << " " << k;
      }
    }
  }
  const auto& m4 = Progress::Ladder(EWeapon::M4);
  EXPECT_EQ(m4[1], (WeaponUpgrade{EWeaponUpgrade::UpgradeDistance, 10, 9000, false}));
  EXPECT_EQ(m4[4], (WeaponUpgrade{EWeaponUpgrade::UpgradeAmmo, 3, 18000, false}));
  EXPECT_EQ(Progress::Ladder(EWeapon::AKA), Progress::Ladder(EWeapon::FnMag240G));
  EXPECT_EQ(Progress::Ladder(EWeapon::Sniper)[2],
            (WeaponUpgrade{EWeaponUpgrade::UpgradeDamagePercent, 10, 6000}));
}

TEST_F(ProgressTest, UpgradeLevelsUnlockInOrderAndStopAtFive) {
  EXPECT_EQ(Progress::GetNextUpgrade(EWeapon::Shotgun), Progress::Ladder(EWeapon::Shotgun)[0]);
  for (int i = 0; i < 3; ++i) Progress::UnlockNextWeaponUpgrade(EWeapon::Shotgun);
  Start();  // saved at once
  EXPECT_EQ(Progress::GetUpgradesLevel(EWeapon::Shotgun), 3);
  const auto list = Progress::GetUnlockedUpgradesList(EWeapon::Shotgun);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2], Progress::Ladder(EWeapon::Shotgun)[2]);
  WeaponParams p;
  p.magazineSize = 6;
  p.Distance = 20;
  // The three steps add 1 round to 6, 2 to the distance of 20, and 10 percent to a multiplier of
  // 1.
  p.LoadUpgrades(list);  // A1, D2, P10
  EXPECT_EQ(p.GetBaseAmmoWithUpgrades(), 7);
  EXPECT_FLOAT_EQ(p.GetBaseDistanceWithUpgrades(), 22);
  EXPECT_FLOAT_EQ(p._damageUpgradeMultiplayer, 1.1f);
  // Seven unlocks in all are asked for, and the last two change nothing. With no step left, the
  // next upgrade is a default one with cost 0, so a cost of 0 must not be read as a free upgrade.
  for (int i = 0; i < 4; ++i) Progress::UnlockNextWeaponUpgrade(EWeapon::Shotgun);
  EXPECT_EQ(Progress::GetUpgradesLevel(EWeapon::Shotgun), 5);
  EXPECT_EQ(Progress::GetNextUpgrade(EWeapon::Shotgun), WeaponUpgrade{});
  EXPECT_EQ(Progress::GetNextUpgrade(EWeapon::Shotgun).Cost, 0);
}

TEST_F(ProgressTest, StoredValuesOutOfRangeFallBackWithAnError) {
  Prefs::Weapon->WeaponToUpgradeLevel[EWeapon::SMG] = 9;
  Prefs::Weapon->WeaponToUpgradeLevel[EWeapon::M4] = -2;
  // The capture has to exist before the calls below, or their errors would not be counted.
  engine::LogCapture log;
  EXPECT_EQ(Progress::GetUpgradesLevel(EWeapon::SMG), 5);
  EXPECT_EQ(Progress::GetUnlockedUpgradesList(EWeapon::M4).size(), 0u);
  EXPECT_EQ(Progress::ValidWeapon(42, EWeapon::Thumper), EWeapon::Thumper);
  EXPECT_EQ(Progress::ValidWeapon(-1, EWeapon::Revolver), EWeapon::Revolver);
  // The highest valid value passes unchanged and logs nothing. The four errors come from the level
  // of 9 cut to 5, the level of -2 raised to 0, and the weapon numbers 42 and -1 replaced by their
  // fallbacks.
  EXPECT_EQ(Progress::ValidWeapon(18, EWeapon::Thumper), EWeapon::AMrifle);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
}

}  // namespace
}  // namespace game
