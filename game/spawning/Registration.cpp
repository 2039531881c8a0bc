#include "game/spawning/Registration.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/ZombieKindFigure.h"
#include "game/run/SpawnerSwitcher.h"
#include "game/spawning/CarSpawner.h"
#include "game/spawning/ItemSpawners.h"
#include "game/spawning/RunLink.h"
#include "game/spawning/SpawnManager.h"

namespace game {

void RegisterSpawnAndEnemyComponents() {
  SimpleEnemyController::Register();
  EnemyAppearanceView::Register();
  AvatarFX::Register();
  RegisterZombieKindBuilder();
  SpawnManager::Register();
  CarSpawner::Register();
  RegisterItemSpawners();
  RunLink::Register();
  // The mission's scripted waves join its spawner as one more provider.
  SpawnerSwitcher::AddScenarioSpawner = [](engine::GameObject& spawner, const std::vector<MobWave>& waves) {
    spawner.AddComponent<ScenarioItemSpawner>()->Waves = waves;
  };
}

}  // namespace game
