/*
 * Checks how KitFor turns the rewards of earlier missions into coins, and those coins into a
 * weapon pair and armour. The table rows share one price ladder and differ in mission number and
 * rewards.
 */
#include "game/missions/CampaignKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Steps are bought in this order and their prices add up: ScarH is reached at 2000 + 3000 + 5000 =
// 10000, so 10060 coins buy three steps.
const std::vector<std::pair<EWeapon, int>> kLadder = {
    {EWeapon::SWesson, 2000}, {EWeapon::Shotgun, 3000}, {EWeapon::ScarH, 5000}, {EWeapon::Spas12, 9000}};

TEST(CampaignKitTest, BuysUpTheLadderWithTheCoinsOfTheMissionsBefore) {
  struct Case {
    const char* name;
    int mission;
    std::vector<int> rewards;
    // Coins before weapons are paid for. The rows use 60 kill coins a mission: for mission 4, 2500
    // + 3 * 60 - 2 * 100 = 2480, with armour charged for missions 2 and 3 but not yet for 4.
    int coins;
    EWeapon first, second;
    // Includes the two starting weapons, so three steps give 5.
    size_t owned;
    bool armour;
  };
  // Missions earn their reward plus the kill coins; armour (100 a run from mission 2) is paid for.
  const std::vector<Case> cases = {
      {"the first mission: the starting pair", 1, {}, 0, EWeapon::Thumper, EWeapon::Revolver, 2, false},
      {"not enough for a step", 3, {500, 500}, 1020, EWeapon::Thumper, EWeapon::Revolver, 2, true},
      {"one step: the old first becomes second",
       4,
       {1000, 1000, 500},
       2480,
       EWeapon::SWesson,
       EWeapon::Thumper,
       3,
       true},
      {"a shotgun takes the second slot", 3, {3000, 2000}, 5020, EWeapon::SWesson, EWeapon::Shotgun, 4, true},
      {"a rifle leads, the shotgun stays", 2, {10000}, 10060, EWeapon::ScarH, EWeapon::Shotgun, 5, true},
      {"missing rewards count as none", 3, {100}, 220 - 100, EWeapon::Thumper, EWeapon::Revolver, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CampaignKit kit = KitFor(c.mission, c.rewards, kLadder, 100, 2);
    EXPECT_EQ(kit.coins, c.coins);
    EXPECT_EQ(kit.first, c.first);
    EXPECT_EQ(kit.second, c.second);
    EXPECT_EQ(kit.bought.size(), c.owned);
    EXPECT_EQ(kit.slot1.has_value(), c.armour);
    if (kit.slot1) {
      EXPECT_EQ(*kit.slot1, EEquip::Armor);
    }
  }
}

}  // namespace
}  // namespace game
