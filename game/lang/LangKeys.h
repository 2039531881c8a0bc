#pragma once
// Every language key the game names in code: one KeyHolder per key, the field's name being the key
// (LangKeys::SyncNewVersion holds "SyncNewVersion"), and the keys the game builds at run time.
// The fields are ordinary statics defined in LangKeys.cpp: use them from functions, not from the
// initialisers of other statics.
#include <string>
#include <string_view>
#include <vector>

#include "core/lang/KeyHolder.h"

namespace game {

class LangKeys {
 public:
#define DL_LANG_GROUP(id, title)
#define DL_LANG_KEY(name) static const core::KeyHolder name;
#define DL_LANG_DATA_KEY(name)
#include "game/lang/LangKeyList.h"
#undef DL_LANG_GROUP
#undef DL_LANG_KEY
#undef DL_LANG_DATA_KEY

  // One field: its group title (as in LangKeyList.h) and its key.
  struct Entry {
    const char* Group;
    const char* Key;
  };
  // Every field, in class order.
  static const std::vector<Entry>& All();
  // Keys that design data or generated missions name but code does not (for example the generated
  // briefing key "BlowNZombies"); the book carries them too.
  static const std::vector<std::string>& DataKeys();
  // The field holding a key, or nullptr.
  static const core::KeyHolder* Find(std::string_view key);

  // Keys built at run time.
  static constexpr int TipCount = 10;
  // "Tip" + n, n in 1..TipCount (the loading tips).
  static core::KeyHolder TipKey(int n);
  // The enemy kind's name, description and advice: kind, kind + "Desc", kind + "Tip" ("Man", "ManDesc").
  static core::KeyHolder KindNameKey(std::string_view kind);
  static core::KeyHolder KindDescKey(std::string_view kind);
  static core::KeyHolder KindTipKey(std::string_view kind);
  // "SettingsQuality" + the quality level's name ("Low", "Medium", "Best").
  static core::KeyHolder SettingsQualityKey(std::string_view level);
  // "Enviroment" + the environment's name ("EnviromentCityNight").
  static core::KeyHolder EnviromentKey(std::string_view enviroment);
  // "Mission" + n: the briefing text of story mission n.
  static core::KeyHolder MissionKey(int mission);
  // "Tutor" + n + "Name": the map card title of the first five missions.
  static core::KeyHolder TutorNameKey(int mission);
  // "Tier" + n and "Rank" + n.
  static core::KeyHolder TierKey(int tier);
  static core::KeyHolder RankKey(int rank);
  // "Mission" + mission + "ComicP" + page + "S" + step + suffix ("Mission13ComicP3S1A"); pages and
  // steps count from 1, suffix is empty or the letter of an alternative step.
  static core::KeyHolder ComicKey(int mission, int page, int step, std::string_view suffix = {});
  // The comic caption keys of a mission in showing order; empty for a mission without a comic.
  static std::vector<core::KeyHolder> ComicKeys(int mission);
  // The missions whose comics have captions: 1, 12, 13, 32, 53, 73, 78, 101.
  static const std::vector<int>& ComicMissions();

  // Member names of the game's enumerations whose names are language keys, in declaration order
  // (kept here so the key patterns can be checked; they must match the enumerations' name tables).
  static const std::vector<std::string>& ZombieKinds();        // the 13 enemy kinds, bestiary order
  static const std::vector<std::string>& FieldObjectNames();   // EFieldObject, Man .. BoxSpas
  static const std::vector<std::string>& EnviromentNames();    // EEnviroment, Test .. SubwayA
  static const std::vector<std::string>& WeaponNames();        // EWeapon, Thumper .. AMrifle
  static const std::vector<std::string>& QualityLevelNames();  // EQualityLevel, Low, Medium, Best
};

}  // namespace game
