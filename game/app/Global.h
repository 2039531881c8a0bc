#pragma once
// The context that travels with the player from scene to scene: the mission being played and its
// kind, whether a run is in progress or paused, which menu screen to open on the way back, and the
// extras of a trial or training run. Runs start, and the way back to the menu goes, only through
// the operations here. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "engine/meta/EnumNames.h"
#include "game/books/MissionParamsHolder.h"
#include "game/data/EFieldObject.h"

namespace game {

enum class ERunType : int { Daily = 0, TryNew = 1, Repeat = 2, Endless = 3 };
DL_ENUM_NAMES(ERunType, Daily, TryNew, Repeat, Endless)

// What the menu scene opens on arrival.
enum class EToScreen : int {
  Menu = 0,
  Mission = 1,
  DailyMission = 2,
  Weapon = 3,
  GemsShop = 4,
  Bestiarium = 5,
  EndlessScreen = 6,
};
DL_ENUM_NAMES(EToScreen, Menu, Mission, DailyMission, Weapon, GemsShop, Bestiarium, EndlessScreen)

class Global {
 public:
  static inline bool RunInProgress = false;
  static inline bool Pause = false;
  static inline EToScreen ToScreen = EToScreen::Menu;
  static inline int MissionIndex = 6;
  static inline std::optional<EFieldObject> EnemyTraining;

  static ERunType RunType() { return _runType; }
  static void SetRunType(ERunType type) { _runType = type; }
  static bool IsTryMission() { return _isTryMission; }
  static bool IsDailyMission() { return _runType == ERunType::Daily; }
  static bool IsStoryMission() { return _runType == ERunType::TryNew || _runType == ERunType::Repeat; }
  static bool IsFirstStoryMission() { return IsStoryMission() && MissionIndex == 1; }

  // The mission being played; when none is set, the mission book's entry named by the mission
  // record's LastLoadedMission (kept from then on). Throws when there is neither.
  static const MissionParamsHolder& CurrentMission();
  static bool HasCurrentMission() { return _currentMission != nullptr; }
  // Sets the mission directly (tests, tools); a generated one is owned here.
  static void SetCurrentMission(std::shared_ptr<const MissionParamsHolder> holder) {
    _currentMission = std::move(holder);
  }

  // Back to the menu: time scale reset, pause cleared, "Menu" loaded.
  static void ToMenu();
  // Story mission `index`: takes it from the mission book (throws core::BookError before anything is
  // saved or loaded when it is missing), TryNew when it is not yet won else Repeat, records it as the
  // last loaded mission, saves the mission record and loads "Run".
  static void LoadMissionByIndex(int index);
  // The daily mission of the mission generator, as a Daily run.
  static void LoadDaily();
  // A new endless mission of the generator, as an Endless run.
  static void LoadEndless();
  // An endless run with a weapon lent for trying: `weaponName` names an EWeapon (case ignored).
  static void LoadEndlessWithTry(const std::string& weaponName);
  // An endless run with one more enemy kind spawned in every half block.
  static void LoadEndlessWithExtraSpawn(EFieldObject obj);
  // Clears the trial flag and the training kind (the finish screen, once it has read them).
  static void Reset();

  // Replacements of the mission generator behind LoadDaily and LoadEndless (tests); when empty, the
  // generator's daily mission for today and a new endless mission.
  static inline std::function<MissionParams()> DailyMissionSource;
  static inline std::function<MissionParams()> EndlessMissionSource;

  // Process-start values (tests).
  static void ResetForTests();

 private:
  static inline ERunType _runType = ERunType::Repeat;
  static inline bool _isTryMission = false;
  static inline std::shared_ptr<const MissionParamsHolder> _currentMission;
};

}  // namespace game
