#pragma once
// How far the player has come and which weapons he may use (bought, or enough story missions won),
// and the five-step upgrade ladder of every weapon with its prices. Reads and saves the mission and
// weapon records; payment for upgrades is the armory's business. Static; main thread only.
#include <vector>

#include "core/jet/Action.h"
#include "game/books/WeaponUpgrade.h"
#include "game/data/EWeapon.h"

namespace game {

struct WeaponPrefs_v1;

class Progress {
 public:
  static constexpr int kMaxUpgradeLevel = 5;
  static constexpr int kAlwaysUnlocked = -1000;

  // LastMissionIndexDone of the mission record.
  static int GetMissionDone();
  // Story missions that must be won (negative: usable from the start; -1000 when absent).
  static int GetWeaponUnlockedMission(EWeapon weapon);
  static bool IsBoughtWeapon(EWeapon weapon);
  static bool IsUnlockedWeapon(EWeapon weapon);
  // Subscribable; nothing in the game raises it.
  static core::Action<int>& ProgressPtChangedEvent();

  // The saved level 0..5 (0 without an entry); a stored level out of range is logged and the
  // nearest valid level used.
  static int GetUpgradesLevel(EWeapon weapon);
  static std::vector<WeaponUpgrade> GetUnlockedUpgradesList(EWeapon weapon);
  // The step at the current level; the empty upgrade (ammo +0, cost 0) at level 5 or without a ladder.
  static WeaponUpgrade GetNextUpgrade(EWeapon weapon);
  // level = clamp(level + 1, 0, 5), then saves the weapon record.
  static void UnlockNextWeaponUpgrade(EWeapon weapon);
  // The ladder of a weapon (empty for none).
  static const std::vector<WeaponUpgrade>& Ladder(EWeapon weapon);

  // A stored weapon number (a slot of the weapon record, maybe from a cloud copy): the weapon, or
  // `fallback` with a logged error when the number names no weapon.
  static EWeapon ValidWeapon(int stored, EWeapon fallback);
  // The weapon record while the records are loaded, else null (scenes built without a game).
  static WeaponPrefs_v1* WeaponRecordIfLoaded();
};

}  // namespace game
