#pragma once
// An exploding body: entering BlowOnState (usually Dead) sets off an explosion around the enemy through
// the run controller (enemies and barrels within EnemyRadius, the player within PlayerRadius; gas damage
// when IsAcid), plays the blast sound and, with BlowSelf, bursts the body. The fuse effect plays in the
// PlayOnStates. With BlowIfPlayerNear the enemy blows itself up once the player comes within
// DistanceAutoblow.
#include <optional>
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class BlowFeature final : public EnemyFeatureBasedOnState {
 public:
  EEnemyState BlowOnState = EEnemyState::Dead;
  std::vector<EEnemyState> PlayOnStates;
  bool BlowSelf = false;
  bool BlowCameraEffect = false;
  float EnemyDamage = 0;
  float EnemyRadius = 0;
  float PlayerDamage = 0;
  float PlayerRadius = 0;
  bool IsAcid = false;
  bool BlowIfPlayerNear = false;
  float DistanceAutoblow = 0;
  // The child holding the audio source of the blast ("" or "." for this object).
  std::string _blowSource;
  std::optional<SoundEffect> BlowSound;
  // The child holding the blast's particle effect (none when empty).
  std::string _blowGo;

  static void Describe(engine::meta::Members<BlowFeature>& m);
  std::string TypeName() const override { return "BlowFeature"; }
  static void Register();

  // Explosions set off by this feature in this life (tests, debug).
  int Blows() const { return _blows; }

  void Awake() override;
  void Update() override;

 protected:
  void OnEnterState(EEnemyState state) override;
  void OnRestart() override;

 private:
  engine::Handle<engine::AudioSource> _source;
  engine::Handle<engine::GameObject> _effect;
  int _blows = 0;
};

}  // namespace game
