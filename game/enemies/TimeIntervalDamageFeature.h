#pragma once
// A poisonous cloud around the enemy: while a run is in progress and the enemy is in one of
// DamageOnStates, every IntervalDamage seconds the player within Radius takes PlayerDamage (gas damage
// when IsAcidDamage) and the field objects around take EnemyDamage (not the enemy itself). The cloud
// shows DelayTimeShowAcid seconds after the enemy enters a listed state and hides at once in any other.
#include <optional>
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class TimeIntervalDamageFeature final : public EnemyFeatureBasedOnState {
 public:
  float Radius = 3;
  std::vector<EEnemyState> DamageOnStates;
  float EnemyDamage = 0;
  float PlayerDamage = 0;
  float IntervalDamage = 1;
  float DelayTimeShowAcid = 0;
  std::optional<SoundEffect> OptionalSoundEffect;
  // The child holding the audio source for OptionalSoundEffect ("" or "." for this object).
  std::string AudioSource;
  bool IsAcidDamage = false;
  // The child holding the cloud (none when empty).
  std::string _acidGo;

  static void Describe(engine::meta::Members<TimeIntervalDamageFeature>& m);
  std::string TypeName() const override { return "TimeIntervalDamageFeature"; }
  static void Register();

  // The cloud is showing (tests, debug).
  bool CloudShown() const;
  // Damage passes in this life (tests, debug).
  int Passes() const { return _passes; }

  void Awake() override;
  void Update() override;

 protected:
  void OnEnterState(EEnemyState state) override;
  void OnRestart() override;

 private:
  engine::Routine ShowCloudLater(float delay);
  void HideCloud();
  double _lastDamageTime = -1e9;
  int _passes = 0;
  engine::Handle<engine::AudioSource> _source;
  engine::Handle<engine::GameObject> _cloud;
  engine::RoutineId _showRoutine = 0;
};

}  // namespace game
