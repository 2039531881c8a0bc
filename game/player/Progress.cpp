/*
 * Decides which weapons may be used and which upgrades they carry by joining two fixed tables,
 * unlock missions and upgrade ladders, with the saved mission and weapon records. A weapon's
 * upgrade state is a single number, its level: the steps below it are owned and the step at that
 * index is the next on offer. Queries that read a record throw when it is not loaded, so the
 * records must be in place first; WeaponRecordIfLoaded is the way to ask without throwing.
 */
#include "game/player/Progress.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "game/data/Prefs.h"

namespace game {

namespace {

using U = EWeaponUpgrade;

WeaponUpgrade D(int m, int cost) { return {U::UpgradeDistance, m, cost, false}; }
WeaponUpgrade P(int pct, int cost) { return {U::UpgradeDamagePercent, pct, cost, false}; }
WeaponUpgrade Am(int rounds, int cost) { return {U::UpgradeAmmo, rounds, cost, false}; }

// The values are compared with GetMissionDone by >=, so the Bat at 4 opens once that count reaches
// 4. The table is built on the first call and so does not depend on the order of static
// initialisation.
const std::map<EWeapon, int>& UnlockTable() {
  static const std::map<EWeapon, int> table = {
      {EWeapon::Thumper, -1000},    {EWeapon::Revolver, -1000}, {EWeapon::SWesson, -1000},
      {EWeapon::Jackhammer, -1000}, {EWeapon::Mac112X, -1000},  {EWeapon::ScarH, -1000},
      {EWeapon::Minigun, -100},     {EWeapon::Bat, 4},          {EWeapon::Glock2X, 8},
      {EWeapon::Shotgun, 12},       {EWeapon::Spas12, 19},      {EWeapon::DesertEagle, 26},
      {EWeapon::RiffleOld, 28},     {EWeapon::SMG, 41},         {EWeapon::M4, 43},
      {EWeapon::AKA, 45},           {EWeapon::Sniper, 47},      {EWeapon::AMrifle, 51},
      {EWeapon::FnMag240G, 55},
  };
  return table;
}

// The order within a row is the order of purchase, and a saved level counts steps from the front,
// so reordering a row changes what existing saves own. A Shotgun at level 2 has Am(1) and D(2) and
// is offered P(10) for 8000.
const std::map<EWeapon, std::vector<WeaponUpgrade>>& Ladders() {
  static const std::map<EWeapon, std::vector<WeaponUpgrade>> ladders = [] {
    // Five weapons below share this row, so a change here alters them together.
    const std::vector<WeaponUpgrade> common = {Am(4, 4000), D(3, 6000), P(10, 8000), D(3, 10000),
                                               P(10, 12000)};
    std::map<EWeapon, std::vector<WeaponUpgrade>> l = {
        {EWeapon::Thumper, {D(1, 2000), D(2, 3000), P(5, 4000), D(2, 5000), P(5, 6000)}},
        {EWeapon::Bat, {P(5, 2000), P(5, 3000), P(5, 4000), P(5, 5000), P(5, 6000)}},
        {EWeapon::Revolver, {P(5, 100), D(2, 3000), P(10, 4000), D(1, 5000), D(2, 6000)}},
        {EWeapon::Shotgun, {Am(1, 2000), D(2, 3000), P(10, 8000), D(2, 10000), Am(1, 12000)}},
        {EWeapon::DesertEagle, {Am(1, 2000), P(10, 3000), D(2, 4000), P(5, 5000), Am(2, 6000)}},
        {EWeapon::Glock2X, {Am(2, 2000), D(4, 3000), P(10, 4000), D(2, 10000), P(10, 12000)}},
        {EWeapon::SMG, {Am(3, 4000), D(3, 6000), P(10, 8000), D(3, 10000), P(10, 12000)}},
        {EWeapon::Spas12, {Am(2, 4000), D(3, 6000), P(10, 8000), D(3, 10000), P(10, 12000)}},
        {EWeapon::SWesson, common},
        {EWeapon::Mac112X, common},
        {EWeapon::ScarH, common},
        {EWeapon::AKA, common},
        {EWeapon::FnMag240G, common},
        {EWeapon::Jackhammer, {Am(2, 4000), D(3, 6000), P(10, 8000), Am(1, 15000), P(10, 18000)}},
        {EWeapon::M4, {Am(4, 4000), D(10, 9000), P(10, 12000), D(10, 15000), Am(3, 18000)}},
        {EWeapon::RiffleOld, {P(5, 4000), D(10, 9000), P(10, 12000), D(5, 15000), P(10, 18000)}},
        {EWeapon::Sniper, {Am(1, 4000), Am(1, 8000), P(10, 6000), Am(1, 10000), Am(1, 12000)}},
        {EWeapon::AMrifle, {Am(1, 6000), Am(1, 8000), P(10, 10000), Am(1, 10000), Am(1, 12000)}},
        {EWeapon::Minigun, {Am(10, 6000), P(10, 9000), Am(10, 16000), P(10, 20000), Am(10, 30000)}},
    };
    return l;
  }();
  return ladders;
}

WeaponPrefs_v1& WeaponRecord() {
  if (!Prefs::Weapon) throw std::logic_error("Progress: the weapon record is not loaded");
  return *Prefs::Weapon;
}

}  // namespace

int Progress::GetMissionDone() {
  if (!Prefs::Mission) throw std::logic_error("Progress: the mission record is not loaded");
  return Prefs::Mission->LastMissionIndexDone.Value();
}

int Progress::GetWeaponUnlockedMission(EWeapon weapon) {
  auto it = UnlockTable().find(weapon);
  return it == UnlockTable().end() ? kAlwaysUnlocked : it->second;
}

bool Progress::IsBoughtWeapon(EWeapon weapon) { return WeaponRecord().IsBought(weapon); }

bool Progress::IsUnlockedWeapon(EWeapon weapon) {
  // The bought test comes first: a bought weapon is usable whatever the mission count, and the
  // mission record is not read for it.
  return IsBoughtWeapon(weapon) || GetMissionDone() >= GetWeaponUnlockedMission(weapon);
}

core::Action<int>& Progress::ProgressPtChangedEvent() {
  static core::Action<int> event;
  return event;
}

// Corrects the value for the caller only and leaves the record as it is: a stored 7 reads as 5, a
// stored -2 as 0.
int Progress::GetUpgradesLevel(EWeapon weapon) {
  const int level = WeaponRecord().UpgradeLevel(weapon);
  if (level < 0 || level > kMaxUpgradeLevel) {
    const int fixed = std::clamp(level, 0, kMaxUpgradeLevel);
    engine::Log::Error("Weapon record: upgrade level " + std::to_string(level) + " of " +
                       engine::meta::EnumName(weapon) + " is out of range; using " + std::to_string(fixed));
    return fixed;
  }
  return level;
}

const std::vector<WeaponUpgrade>& Progress::Ladder(EWeapon weapon) {
  static const std::vector<WeaponUpgrade> none;
  auto it = Ladders().find(weapon);
  return it == Ladders().end() ? none : it->second;
}

std::vector<WeaponUpgrade> Progress::GetUnlockedUpgradesList(EWeapon weapon) {
  const auto& ladder = Ladder(weapon);
  // The level is the length of the owned prefix; the minimum keeps the end iterator inside a
  // ladder that is shorter than the level or empty.
  const std::size_t n =
      std::min<std::size_t>(ladder.size(), static_cast<std::size_t>(GetUpgradesLevel(weapon)));
  return {ladder.begin(), ladder.begin() + static_cast<std::ptrdiff_t>(n)};
}

WeaponUpgrade Progress::GetNextUpgrade(EWeapon weapon) {
  const auto& ladder = Ladder(weapon);
  const int level = GetUpgradesLevel(weapon);
  if (level >= kMaxUpgradeLevel || level >= static_cast<int>(ladder.size())) return WeaponUpgrade{};
  return ladder[level];
}

void Progress::UnlockNextWeaponUpgrade(EWeapon weapon) {
  WeaponPrefs_v1& record = WeaponRecord();
  // Counting from the corrected level also mends a bad entry: a stored 9 reads as 5, becomes 6,
  // and is clamped to 5 and saved.
  record.WeaponToUpgradeLevel[weapon] = std::clamp(GetUpgradesLevel(weapon) + 1, 0, kMaxUpgradeLevel);
  Prefs::Save(record);
}

WeaponPrefs_v1* Progress::WeaponRecordIfLoaded() {
  // A set pointer alone is not enough, the list of registered records must not be empty either.
  // Weapon::Init takes null as the sign to start without upgrades.
  return Prefs::Weapon && !core::PrefsCore::AllPrefses().empty() ? Prefs::Weapon : nullptr;
}

EWeapon Progress::ValidWeapon(int stored, EWeapon fallback) {
  // Relies on AMrifle having the highest number in EWeapon. A weapon numbered above it would be
  // replaced by the fallback until this bound is moved.
  if (stored >= 0 && stored <= static_cast<int>(EWeapon::AMrifle)) return static_cast<EWeapon>(stored);
  engine::Log::Error("Weapon record: weapon number " + std::to_string(stored) + " names no weapon; using " +
                     engine::meta::EnumName(fallback));
  return fallback;
}

}  // namespace game
