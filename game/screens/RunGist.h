#pragma once
// The run's heads-up display logic: starts the run (Go), pauses and resumes it, shows health and
// armour, forwards the reload button, takes the blood-on-face signal and ends the run (EndGame).
// A component of the run scene's canvas; the display around it (bindings, blood images, mission
// panels, finish screen) is added by the run screens.
#include <functional>
#include <string>

#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/Subscription.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/IAmmoDisplay.h"

namespace game {

class FPSCounter;

class RunGist final : public engine::Component, public IAmmoDisplay {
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

  // The finish screen's entry: kills and metres of the ended run.
  std::function<void(int kills, int meters)> Finish;

  int Killed() const;
  int Distance() const;

  // The run starts: in progress, unpaused, equipment applied, frame counter on, play started.
  void Go();
  void SetHealth(float healthPercent, float armorPercent);
  void SetAmmo(int magazine, int reserve) override;
  void DisableAmmo() override;
  void TakeDamage(float damage);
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

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::meta::Members<RunGist>& m) {
    m.Field("pauseButton", &RunGist::pauseButton);
    m.Field("fpsCounter", &RunGist::fpsCounter);
  }

 private:
  FPSCounter* Counter() const;
  core::Subscription _state, _danger;
  int _pauseListener = 0;
  int _bloodSplashes = 0;
  int _damageFlashes = 0;
  float _lastBloodOffset = 0;
  bool _ended = false;
  double _startTime = -1;
};

}  // namespace game
