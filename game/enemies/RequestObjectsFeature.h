#pragma once
// A cry for reinforcements: entering RequestOnState, the enemy picks one of its MobWaves orders at random,
// asks the spawners for it over the bus (the general spawn manager places it on the next half block) and
// wakes every zombie on the street.
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"
#include "game/spawning/SpawnToZone.h"

namespace game {

class RequestObjectsFeature final : public EnemyFeatureBasedOnState {
 public:
  EEnemyState RequestOnState = EEnemyState::WakeUp;
  std::vector<SpawnToZone> MobWaves;

  static void Describe(engine::meta::Members<RequestObjectsFeature>& m) {
    m.Field("RequestOnState", &RequestObjectsFeature::RequestOnState);
    m.Field("MobWaves", &RequestObjectsFeature::MobWaves);
  }
  std::string TypeName() const override { return "RequestObjectsFeature"; }
  static void Register();

  void Awake() override;

 protected:
  void OnEnterState(EEnemyState state) override;
};

}  // namespace game
