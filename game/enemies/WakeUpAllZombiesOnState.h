#pragma once
#include <string>

#include "engine/meta/Members.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"

namespace game {

// A screamer: entering the state wakes every zombie on the street (after the run controller's delay).
class WakeUpAllZombiesOnState final : public EnemyFeatureBasedOnState {
 public:
  EEnemyState _enemyState = EEnemyState::WakeUp;

  static void Describe(engine::meta::Members<WakeUpAllZombiesOnState>& m) {
    m.Field("_enemyState", &WakeUpAllZombiesOnState::_enemyState);
  }
  std::string TypeName() const override { return "WakeUpAllZombiesOnState"; }
  static void Register();

 protected:
  void OnEnterState(EEnemyState state) override;
};

}  // namespace game
