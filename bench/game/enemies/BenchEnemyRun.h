#pragma once
// The run as the enemy benchmarks see it: the player standing still at `player`, alive, in the open; a
// run in progress; everything else does nothing.
#include <optional>

#include <glm/vec3.hpp>

#include "game/enemies/EnemyRun.h"

namespace bench {

struct BenchEnemyRun final : game::IEnemyRun {
  glm::vec3 player{0, 0, 0};
  BenchEnemyRun() { game::EnemyRun::Set(this); }
  ~BenchEnemyRun() override { game::EnemyRun::Set(nullptr); }
  bool RunInProgress() override { return true; }
  bool Paused() override { return false; }
  bool PlayerExists() override { return true; }
  glm::vec3 PlayerPosition() override { return player; }
  bool PlayerAlive() override { return true; }
  bool PlayerInShelter() override { return false; }
  void DamagePlayer(float, bool) override {}
  void OnSpawnZombie(game::BaseEnemyController&) override {}
  void OnRemoveZombie(game::BaseEnemyController&) override {}
  void OnZombieDeath(game::BaseEnemyController&) override {}
  void WakeUpAllZombies() override {}
  void TakeBlowDamage(const glm::vec3&, float, float, float, float, bool, bool) override {}
  void TakeAbstractDamage(const glm::vec3&, float, float) override {}
  bool AggressiveMission() override { return false; }
  float DangerDistance() override { return 1000; }
  std::optional<game::EWeapon> CurrentWeapon() override { return std::nullopt; }
};

}  // namespace bench
