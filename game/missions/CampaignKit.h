#pragma once
// The kit a player brings to a story mission after winning the ones before it: the coins those
// missions paid (main rewards plus the coins of a typical number of kills, less the armour worn on
// the way) buy weapons in the order a careful player buys them, each better than the last, and
// armour from the mission that offers it. Balance runs (`--kit`) play each mission with this kit,
// so the campaign is judged with the weapons a player would have, not the first pistol.
#include <optional>
#include <vector>

#include "game/data/EEquip.h"
#include "game/data/EWeapon.h"

namespace game {

struct CampaignKit {
  EWeapon first = EWeapon::Thumper;
  EWeapon second = EWeapon::Revolver;
  std::vector<EWeapon> bought;  // every weapon owned
  std::optional<EEquip> slot1, slot2;
  int coins = 0;  // the coins earned before the mission
};

// Coins a player earns in one won mission besides its main reward (kills at 4 coins).
inline constexpr int kKillCoinsPerMission = 60;

// The kit for story mission `mission`, given the main rewards of missions 1, 2, ... (index 0 is
// mission 1), the price of each weapon on the buying ladder and of an armour.
CampaignKit KitFor(int mission, const std::vector<int>& rewards,
                   const std::vector<std::pair<EWeapon, int>>& ladder, int armourCost, int armourFrom);
// The kit for story mission `mission` from the mission, weapon and equipment books.
CampaignKit KitFor(int mission);
// Puts the kit into the weapon and equipment records (saved): the two weapons, the weapons owned
// and the worn equipment with one piece of each.
void ApplyCampaignKit(int mission);

}  // namespace game
