/*
 * Works out what a player could own at a given mission and writes it into the save. The
 * one-argument KitFor gathers prices and rewards from the books and hands them to the longer
 * overload, which does the arithmetic on its arguments alone. ApplyCampaignKit then replaces the
 * weapon and equipment records with the result.
 */
#include "game/missions/CampaignKit.h"

#include <algorithm>
#include <string>

#include "game/books/Books.h"
#include "game/data/Prefs.h"

namespace game {

namespace {

bool IsShotgun(EWeapon w) {
  return w == EWeapon::Shotgun || w == EWeapon::Spas12 || w == EWeapon::Jackhammer;
}

// The weapons a careful player buys, in order: each a step up from the one before.
const std::vector<EWeapon>& Ladder() {
  // The order matters: KitFor buys from the front and stops at the first weapon it cannot pay for.
  static const std::vector<EWeapon> ladder = {EWeapon::SWesson,  EWeapon::Shotgun, EWeapon::ScarH,
                                              EWeapon::Spas12,   EWeapon::M4,      EWeapon::AKA,
                                              EWeapon::FnMag240G};
  return ladder;
}

}  // namespace

CampaignKit KitFor(int mission, const std::vector<int>& rewards,
                   const std::vector<std::pair<EWeapon, int>>& ladder, int armourCost, int armourFrom) {
  CampaignKit kit;
  kit.bought = {EWeapon::Thumper, EWeapon::Revolver};
  int coins = 0;
  // Only missions already won count. For mission 3 with rewards 100 and 200 and armour from
  // mission 3, that is 160 + 260 = 420 coins. Missions past the end of rewards still pay the kill
  // coins.
  for (int m = 1; m < mission; ++m) {
    if (static_cast<size_t>(m - 1) < rewards.size()) coins += rewards[static_cast<size_t>(m - 1)];
    coins += kKillCoinsPerMission;
    if (m >= armourFrom) coins -= armourCost;
  }
  kit.coins = std::max(0, coins);
  int left = kit.coins;
  for (const auto& [weapon, cost] : ladder) {
    // Stops instead of skipping, so a cheaper weapon further on is not bought out of order.
    if (cost > left) break;
    left -= cost;
    kit.bought.push_back(weapon);
    if (IsShotgun(weapon)) {
      kit.second = weapon;
    } else {
      // A shotgun keeps the second slot; otherwise the old first weapon moves there. Buying
      // SWesson, Shotgun, ScarH gives SWesson with Thumper, then SWesson with Shotgun, then ScarH
      // with Shotgun.
      if (!IsShotgun(kit.second)) kit.second = kit.first;
      kit.first = weapon;
    }
  }
  if (mission >= armourFrom) kit.slot1 = EEquip::Armor;
  return kit;
}

CampaignKit KitFor(int mission) {
  std::vector<int> rewards;
  for (int m = 1; m < mission; ++m) {
    const std::string key = std::to_string(m);
    // A mission absent from the book adds 0, which keeps index m - 1 matched to mission m.
    rewards.push_back(Books::Mission().Contains(key) ? Books::Mission()[m].Mission.MainTask().Reward : 0);
  }
  std::vector<std::pair<EWeapon, int>> ladder;
  for (EWeapon w : Ladder()) ladder.emplace_back(w, Books::WeaponParams()[w].Cost);
  const auto& armour = Books::Equip()[EEquip::Armor].CommonInfo;
  return KitFor(mission, rewards, ladder, armour.Cost, armour.UnlockLevel);
}

void ApplyCampaignKit(int mission) {
  if (!Prefs::Weapon || !Prefs::Equip) return;
  const CampaignKit kit = KitFor(mission);
  WeaponPrefs_v1& weapons = *Prefs::Weapon;
  // Earlier purchases are dropped, so the record holds exactly the kit's weapons.
  weapons.BoughtWeapons.clear();
  for (EWeapon w : kit.bought) weapons.BoughtWeapons.emplace_back(static_cast<int>(w));
  weapons.FirstWeapon(kit.first);
  weapons.SecondWeapon(kit.second);
  Prefs::Save(weapons);
  EquipPrefs_v1& equip = *Prefs::Equip;
  equip.Slot1 = kit.slot1;
  equip.Slot2 = kit.slot2;
  for (const auto& slot : {kit.slot1, kit.slot2})
    if (slot) equip.EquipToCount[*slot] = 1;
  Prefs::Save(equip);
}

}  // namespace game
