#pragma once
// The armory: a menu state with three sub-screens (weapons, explosives, equipment) and the item
// dialog. Opened from the menu (the bottom panel leads to the main menu and the map) or before a
// mission from the briefing (back leads to the map, Go starts the mission).
#include <string>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "engine/scene/Routine.h"
#include "game/menus/MenuScreens.h"

namespace game {

enum class EScreen : int { Weapon = 0, Explo = 1, Consumables = 2 };

class AmmunitionSelectGist final : public core::StateGist, public ArmoryLink {
 public:
  core::IntJet State;  // an EScreen: the sub-screen shown
  core::BoolJet BeforeMission;

  // Opens sub-screen `screen` (recorded in the history).
  void HandleSelectScreen(int screen);
  // The briefing's Go: the armory is then the last step before mission `missionIndex`.
  void PrepareForStartMission(int missionIndex);
  int MissionIndex() const { return _missionIndex; }
  // Spends one energy unit and starts the mission, or opens the energy dialog.
  void HandleGo();
  // Starts the mission without spending energy.
  void LoadMission();
  // The back button and the back key: to the map before a mission, else to the screen the armory
  // was opened from.
  void Back() override;
  // The top panel's weapon slots: the weapon sub-screen with that slot being edited.
  void OpenWeaponSlot(bool isSecond) override;
  void HandleToMenu();
  void HandleToMission();
  // The sub-screen for State (null for another value).
  core::StateGist* GetContextFromState();
  // Mission 2's first start gives two grenades and chooses them.
  void TakeGrenadeOnTutorWithGrenades();

  // A developer's start (--screen): the armory opens once on that screen ("armory", "explosives",
  // "equipment", "item": the first equipment item's dialog, "upgrade": the shown weapon's offer).
  static inline std::string DevScreen;
  static bool IsDevScreen(const std::string& name);

  static void Describe(engine::meta::Members<AmmunitionSelectGist>& m) {
    m.Field("State", &AmmunitionSelectGist::State);
    m.Field("BeforeMission", &AmmunitionSelectGist::BeforeMission);
  }

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleDeactivate() override;
  core::StateGist* GetInitialSubState() override { return GetContextFromState(); }
  AddonSequence GetShowAddons() override;

 private:
  engine::Routine StartSequence();
  void OpenDevScreen();
  int _missionIndex = 0;
};

}  // namespace game
