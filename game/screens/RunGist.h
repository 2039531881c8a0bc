#pragma once
// The run's heads-up display (a state of the run scope, template "Gists/RunScene/RunGist"): starts
// the run (Go), pauses and resumes it, shows health, armour, ammunition, grenades, kills, distance,
// mission progress, the danger and shelter indicators through its reactive values, splashes blood
// on the camera by zone, slows the game down when the mission is completed, and ends the run
// (EndGame, at most once per run).
#include <functional>
#include <string>
#include <vector>

#include "core/bus/BusEventManager.h"
#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "core/jet/Subscription.h"
#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/player/IAmmoDisplay.h"

namespace game {

class FPSCounter;

// The three parts of the view blood splashes into.
enum class EBloodZone { Left, Center, Right };

class RunGist final : public core::StateGist, public IAmmoDisplay {
 public:
  // Template fields: the pause button (the scene's pause action) and the frame-rate counter.
  std::string pauseButton = "ButtonPause";
  std::string fpsCounter = "FPSCounter";

  core::FloatJet Health;
  core::FloatJet Armor;
  core::IntJet ShelterState;
  core::FloatJet DangerIndicator;
  core::BoolJet PlayerDead;
  core::BoolJet Pause;
  // The weapon in hand: rounds in the magazine and in the reserve; hidden for the bat.
  core::IntJet Ammo;
  core::IntJet BagAmmo;
  core::BoolJet AmmoVisible;
  core::BoolJet ShowTooltips;
  // The run controller's counters, mirrored ("Killed", "Distance" for the bindings).
  core::IntJet KilledCount;
  core::IntJet DistanceCount;
  core::IntJet GrenadeAmmo;
  // The mission: progress unless the run is endless, which shows the distance instead.
  core::BoolJet ShowMissionProgress;
  core::BoolJet ShowDistance;
  core::BoolJet IsMission;
  core::StringJet MissionDesc;
  core::IntJet NeededNCount;
  core::IntJet CurrentNCount;
  core::FloatJet MainMissionProgress;
  core::BoolJet MissionCompleted;
  core::BoolJet IsSideMissionShowInfo;
  core::StringJet SideMissionDesc;
  core::IntJet SideNeededNCount;
  core::IntJet SideCurrentNCount;
  // The side task was just completed (its banner shows; the panel goes 3 s later).
  core::BoolJet SideMissionCompleted;

  // The finish screen's entry: kills and metres of the ended run.
  std::function<void(int kills, int meters)> Finish;

  int Killed() const;
  int Distance() const;

  // The run starts: in progress, unpaused, equipment applied, frame counter on, play started.
  void Go();
  void SetHealth(float healthPercent, float armorPercent);
  void SetAmmo(int magazine, int reserve) override;
  void DisableAmmo() override;
  void SetGrenadeAmmo(int count) override;
  void TakeDamage(float damage);
  // The mission judge's progress of the main and the side task (counts as the task measures them).
  void UpdatedNMission(float progress);
  void UpdatedNSideMission(float progress);
  // The main task is done: slow motion, the completed banner, progress hidden.
  void MissionCompletedAction();
  // The side task is done (the judge's event): its banner, then the panel hides 3 s of game time later.
  void HandleSideMissionCompleted();
  // Fills the mission values from the current mission and the run type.
  void FillMission();
  // The zones a splash from `offset` (the source's horizontal place in the view, negative to the
  // left) covers, in order.
  static std::vector<EBloodZone> BloodZones(float offset);
  void SetPauseState(bool isPause);
  void InvertPause(bool showPauseMenu);
  // Reload, refused while paused.
  void OnReloadButton();
  // The run ends: the finish screen gets the kills and metres and the run-finished event goes out.
  void EndGame();
  void OnBloodOnFace(float offset);
  int BloodSplashes() const { return _bloodSplashes; }
  // How often the display flashed for damage.
  int DamageFlashes() const { return _damageFlashes; }
  float LastBloodOffset() const { return _lastBloodOffset; }
  bool Ended() const { return _ended; }

  void Update() override;

  static void Describe(engine::meta::Members<RunGist>& m);

 protected:
  void HandleAwake() override;
  void HandleStart() override;
  AddonSequence GetShowAddons() override;

 private:
  FPSCounter* Counter() const;
  engine::Routine Splash(std::vector<engine::Handle<engine::GameObject>> images);
  engine::Routine HideSidePanel();
  core::BusSubscription _sideDone;
  core::Subscription _state, _danger, _killed, _meters;
  std::vector<engine::Handle<engine::GameObject>> _bloods[3];
  int _pauseListener = 0;
  int _bloodSplashes = 0;
  int _damageFlashes = 0;
  float _lastBloodOffset = 0;
  bool _ended = false;
  double _startTime = -1;
};

}  // namespace game
