#pragma once
// Ties the enemies and the spawners to the run: the player, the run controller, the street, the pools,
// the mission and the player's records. One component in the run scene; it installs itself as the run
// the enemies see (EnemyRun) and the world the spawners see (SpawnWorld) while it is enabled.
#include <optional>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/enemies/EnemyRun.h"
#include "game/spawning/SpawnWorld.h"

namespace game {

class LevelSpawner;

class RunLink final : public engine::Component, public IEnemyRun, public ISpawnWorld {
 public:
  // IEnemyRun
  bool RunInProgress() override;
  bool Paused() override;
  bool PlayerExists() override;
  glm::vec3 PlayerPosition() override;
  bool PlayerAlive() override;
  bool PlayerInShelter() override;
  void DamagePlayer(float damage, bool isGasDamage) override;
  void OnSpawnZombie(BaseEnemyController& enemy) override;
  void OnRemoveZombie(BaseEnemyController& enemy) override;
  void OnZombieDeath(BaseEnemyController& enemy) override;
  void WakeUpAllZombies() override;
  void TakeBlowDamage(const glm::vec3& at, float enemyRadius, float enemyDamage, float playerRadius,
                      float playerDamage, bool cameraEffect, bool isGas) override;
  void TakeAbstractDamage(const glm::vec3& at, float radius, float damage) override;
  bool AggressiveMission() override;
  float DangerDistance() override;
  std::optional<EWeapon> CurrentWeapon() override;
  // ISpawnWorld
  glm::vec2 GetBlockXRange(int block) override;
  glm::vec2 GetBlockZRange(int block, bool isFront) override;
  float PlayerZ() override;
  float RunMeters() override;
  std::optional<EFieldObject> TrainingEnemy() override;
  core::ObjectPool* CommonPool() override;
  core::ObjectPool* EffectsPool() override;
  bool IsMet(EFieldObject kind) override;
  std::optional<float> CarDistance() override;
  std::vector<MissionSpawnObject> MissionSpawnObjects() override;
  int AddBlockSpawnedListener(BlockListener listener) override;
  void RemoveBlockSpawnedListener(int id) override;

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "RunLink"; }
  static void Register();
  static void Describe(engine::meta::Members<RunLink>&) {}

 private:
  LevelSpawner* Street();
  engine::Handle<LevelSpawner> _street;
};

}  // namespace game
