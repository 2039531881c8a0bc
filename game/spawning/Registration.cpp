/*
 * Start-up wiring for spawners and enemies: each component type is registered through its own
 * function, and then SpawnerSwitcher is given a callback for adding scripted waves. The callback
 * lets SpawnerSwitcher attach a ScenarioItemSpawner by passing just the spawner object and the
 * waves.
 */
#include "game/spawning/Registration.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/BlowFeature.h"
#include "game/enemies/DeathDownFeature.h"
#include "game/enemies/DissolveFeature.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyBerserk.h"
#include "game/enemies/EnemyWithJumpController.h"
#include "game/enemies/RequestObjectsFeature.h"
#include "game/enemies/TimeIntervalDamageFeature.h"
#include "game/enemies/WakeUpAllZombiesOnState.h"
#include "game/enemies/ZombieKindFigure.h"
#include "game/run/SpawnerSwitcher.h"
#include "game/spawning/CarSpawner.h"
#include "game/spawning/ItemSpawners.h"
#include "game/spawning/RunLink.h"
#include "game/spawning/SpawnManager.h"

namespace game {

void RegisterSpawnAndEnemyComponents() {
  SimpleEnemyController::Register();
  EnemyBerserk::Register();
  EnemyWithJumpController::Register();
  BlowFeature::Register();
  TimeIntervalDamageFeature::Register();
  RequestObjectsFeature::Register();
  WakeUpAllZombiesOnState::Register();
  DeathDownFeature::Register();
  DissolveFeature::Register();
  EnemyAppearanceView::Register();
  AvatarFX::Register();
  RegisterZombieKindBuilder();
  SpawnManager::Register();
  CarSpawner::Register();
  RegisterItemSpawners();
  RunLink::Register();
  // The mission's scripted waves join its spawner as one more provider.
  SpawnerSwitcher::AddScenarioSpawner = [](engine::GameObject& spawner, const std::vector<MobWave>& waves) {
    // The waves are copied, so the caller's vector need not outlive the call. They have to be in
    // place before ScenarioItemSpawner::Start runs, because that is where the pool reservations
    // are worked out from them.
    spawner.AddComponent<ScenarioItemSpawner>()->Waves = waves;
  };
}

}  // namespace game
