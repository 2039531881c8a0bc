/*
 * Defines the language keys and the lookups over them from one list, LangKeyList.h. The list is
 * included four times here, and before each include its three macros get another meaning: a field
 * definition, a table entry, a string or a map entry. They are undefined after each round so that
 * the next can define them again. Keys that depend on a number or a name are put together from
 * text by the small builder functions instead.
 */
#include "game/lang/LangKeys.h"

#include <unordered_map>

namespace game {

#define DL_LANG_GROUP(id, title)
// The # operator turns the field's own spelling into the key, so renaming a field also renames the
// key that is looked up in the book.
#define DL_LANG_KEY(name) const core::KeyHolder LangKeys::name{#name};
#define DL_LANG_DATA_KEY(name)
#include "game/lang/LangKeyList.h"
#undef DL_LANG_GROUP
#undef DL_LANG_KEY
#undef DL_LANG_DATA_KEY

namespace {

// Plain decimal without padding: 7 gives "7", so the key is "Mission7" and not "Mission07".
std::string Num(int n) { return std::to_string(n); }

}  // namespace

const std::vector<LangKeys::Entry>& LangKeys::All() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<Entry> all = [] {
    std::vector<Entry> out;
    const char* group = "";
// A group line becomes an assignment, so the keys after it carry its title until the next group
// line.
#define DL_LANG_GROUP(id, title) group = title;
// Entry holds bare pointers; both point to string literals, which live as long as the program.
#define DL_LANG_KEY(name) out.push_back({group, #name});
#define DL_LANG_DATA_KEY(name)
#include "game/lang/LangKeyList.h"
#undef DL_LANG_GROUP
#undef DL_LANG_KEY
#undef DL_LANG_DATA_KEY
    return out;
  }();
  return all;
}

const std::vector<std::string>& LangKeys::DataKeys() {
  static const std::vector<std::string> keys = {
#define DL_LANG_GROUP(id, title)
#define DL_LANG_KEY(name)
#define DL_LANG_DATA_KEY(name) #name,
#include "game/lang/LangKeyList.h"
#undef DL_LANG_GROUP
#undef DL_LANG_KEY
#undef DL_LANG_DATA_KEY
  };
  return keys;
}

const core::KeyHolder* LangKeys::Find(std::string_view key) {
  // The map's string_view keys refer to literals and its values to static fields, so nothing in it
  // can dangle.
  static const std::unordered_map<std::string_view, const core::KeyHolder*> byKey = [] {
    std::unordered_map<std::string_view, const core::KeyHolder*> out;
#define DL_LANG_GROUP(id, title)
#define DL_LANG_KEY(name) out.emplace(#name, &LangKeys::name);
#define DL_LANG_DATA_KEY(name)
#include "game/lang/LangKeyList.h"
#undef DL_LANG_GROUP
#undef DL_LANG_KEY
#undef DL_LANG_DATA_KEY
    return out;
  }();
  // The match is exact and case-sensitive. Data keys are left out of the map, so they give nullptr
  // unless a field has the same name.
  auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

// The number is not checked here: TipKey(11) gives "Tip11" although TipCount is 10.
core::KeyHolder LangKeys::TipKey(int n) { return core::KeyHolder("Tip" + Num(n)); }

core::KeyHolder LangKeys::KindNameKey(std::string_view kind) { return core::KeyHolder(std::string(kind)); }

core::KeyHolder LangKeys::KindDescKey(std::string_view kind) {
  return core::KeyHolder(std::string(kind) + "Desc");
}

core::KeyHolder LangKeys::KindTipKey(std::string_view kind) {
  return core::KeyHolder(std::string(kind) + "Tip");
}

core::KeyHolder LangKeys::SettingsQualityKey(std::string_view level) {
  return core::KeyHolder("SettingsQuality" + std::string(level));
}

core::KeyHolder LangKeys::EnviromentKey(std::string_view enviroment) {
  return core::KeyHolder("Enviroment" + std::string(enviroment));
}

core::KeyHolder LangKeys::MissionKey(int mission) { return core::KeyHolder("Mission" + Num(mission)); }

core::KeyHolder LangKeys::TutorNameKey(int mission) {
  return core::KeyHolder("Tutor" + Num(mission) + "Name");
}

core::KeyHolder LangKeys::TierKey(int tier) { return core::KeyHolder("Tier" + Num(tier)); }

core::KeyHolder LangKeys::RankKey(int rank) { return core::KeyHolder("Rank" + Num(rank)); }

core::KeyHolder LangKeys::ComicKey(int mission, int page, int step, std::string_view suffix) {
  return core::KeyHolder("Mission" + Num(mission) + "ComicP" + Num(page) + "S" + Num(step) +
                         std::string(suffix));
}

std::vector<core::KeyHolder> LangKeys::ComicKeys(int mission) {
  // "ComicP" belongs to the prefix so that mission 1 does not collect the captions of mission 12:
  // "Mission1ComicP" differs from "Mission12ComicP1S1" right after the 1.
  const std::string prefix = "Mission" + Num(mission) + "ComicP";
  std::vector<core::KeyHolder> out;
  for (const Entry& e : All()) {
    std::string_view key = e.Key;
    // substr shortens itself for a key that is shorter than the prefix, so such a key simply fails
    // to match. Matches keep the order of the list.
    if (key.substr(0, prefix.size()) == prefix) out.emplace_back(std::string(key));
  }
  return out;
}

const std::vector<int>& LangKeys::ComicMissions() {
  static const std::vector<int> missions = {1, 12, 13, 32, 53, 73, 78, 101};
  return missions;
}

const std::vector<std::string>& LangKeys::ZombieKinds() {
  static const std::vector<std::string> names = {"Man",    "Fat",         "Dog",     "DogOld", "GirlStalker",
                                                 "Hunter", "Witch",       "Soldier", "Swat",   "Berserk",
                                                 "Jockey", "Firefighter", "ToxicFat"};
  return names;
}

const std::vector<std::string>& LangKeys::FieldObjectNames() {
  // The order differs from ZombieKinds: index 1 is "GirlStalker" here and "Fat" there, so an index
  // of one list must not be used in the other.
  static const std::vector<std::string> names = {
      "Man",      "GirlStalker", "DogOld",  "Dog",   "Fat",     "Barrel", "Ammo",
      "Hunter",   "Witch",       "Soldier", "Swat",  "Berserk", "Jockey", "Firefighter",
      "ToxicFat", "BoxMinigun",  "BoxAKA",  "BoxFN", "BoxSpas"};
  return names;
}

const std::vector<std::string>& LangKeys::EnviromentNames() {
  static const std::vector<std::string> names = {
      "Test",         "CityNight",         "CityGreen",       "CityRain",
      "ForestBlue",   "IndustrialEvening", "IndustrialNight", "IndustrialRain",
      "ForestSecond", "BridgesDay",        "StreetsRain",     "SubwayA"};
  return names;
}

const std::vector<std::string>& LangKeys::WeaponNames() {
  static const std::vector<std::string> names = {
      "Thumper", "Bat",   "Revolver",  "Shotgun", "Spas12", "DesertEagle", "SWesson",
      "Mac112X", "SMG",   "Glock2X",   "Sniper",  "AKA",    "Jackhammer",  "RiffleOld",
      "M4",      "ScarH", "FnMag240G", "Minigun", "AMrifle"};
  return names;
}

const std::vector<std::string>& LangKeys::QualityLevelNames() {
  static const std::vector<std::string> names = {"Low", "Medium", "Best"};
  return names;
}

}  // namespace game
