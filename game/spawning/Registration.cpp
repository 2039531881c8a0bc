#include "game/spawning/Registration.h"

#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/ZombieKindFigure.h"
#include "game/spawning/ItemSpawners.h"
#include "game/spawning/SpawnManager.h"
#include "game/spawning/SpecialObjectSpawner.h"

namespace game {

void RegisterSpawnAndEnemyComponents() {
  SimpleEnemyController::Register();
  EnemyAppearanceView::Register();
  AvatarFX::Register();
  RegisterZombieKindBuilder();
  SpawnManager::Register();
  SpecialObjectSpawner::Register();
  RegisterItemSpawners();
}

}  // namespace game
