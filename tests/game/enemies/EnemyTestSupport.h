/*
 * Lets a test play the part of the running game for enemy code. The fake installs itself as the
 * current run when constructed and clears it when destroyed, so it has to outlive the enemies that
 * call it. Tests write its plain fields, which the query methods hand back, and read the lists and
 * counters filled by the damage, registration and wake-up calls.
 */
#pragma once
// A run stand-in for enemy tests: the player where the test puts him, bites and registrations recorded.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyRun.h"

namespace gametest {

// One animated state of a view with `variants` trigger variants.
inline game::ZombieAnim Anim(game::EEnemyState state, int variants = 1) {
  game::ZombieAnim a;
  a.State = state;
  a.NumberOfVariants = variants;
  return a;
}

struct FakeEnemyRun final : game::IEnemyRun {
  bool inProgress = true;
  bool paused = false;
  glm::vec3 player{0.0f};
  bool alive = true;
  bool shelter = false;
  bool aggressive = false;
  float danger = 1000;
  bool playerExists = true;
  std::vector<float> bites;
  std::vector<float> gasBites;
  // Pointers are not owned; an enemy stays listed until OnRemoveZombie is called for it.
  std::vector<game::BaseEnemyController*> registered;
  int deaths = 0;
  int wakeAll = 0;
  // Filled by position in TakeBlowDamage, so the order here must match: swapping the two flags or
  // two of the floats would still compile.
  struct Blast {
    glm::vec3 at;
    float enemyRadius, enemyDamage, playerRadius, playerDamage;
    bool cameraEffect, isGas;
  };
  std::vector<Blast> blasts;
  struct AreaDamage {
    glm::vec3 at;
    float radius, damage;
  };
  std::vector<AreaDamage> areaDamages;

  FakeEnemyRun() { game::EnemyRun::Set(this); }
  ~FakeEnemyRun() override { game::EnemyRun::Set(nullptr); }

  bool RunInProgress() override { return inProgress; }
  bool Paused() override { return paused; }
  glm::vec3 PlayerPosition() override { return player; }
  bool PlayerAlive() override { return alive; }
  bool PlayerInShelter() override { return shelter; }
  bool PlayerExists() override { return playerExists; }
  // Records the amount without touching alive, so the player survives any number of hits unless
  // the test says otherwise.
  void DamagePlayer(float damage, bool isGas) override { (isGas ? gasBites : bites).push_back(damage); }
  void OnSpawnZombie(game::BaseEnemyController& e) override { registered.push_back(&e); }
  void OnRemoveZombie(game::BaseEnemyController& e) override { std::erase(registered, &e); }
  void OnZombieDeath(game::BaseEnemyController&) override { ++deaths; }
  void WakeUpAllZombies() override {
    ++wakeAll;
    // Waking must not add or remove enemies, since that would change the vector while it is being
    // walked.
    for (auto* e : registered) e->WakeUpImmediate();
  }
  void TakeBlowDamage(const glm::vec3& at, float enemyRadius, float enemyDamage, float playerRadius,
                      float playerDamage, bool cameraEffect, bool isGas) override {
    blasts.push_back({at, enemyRadius, enemyDamage, playerRadius, playerDamage, cameraEffect, isGas});
  }
  void TakeAbstractDamage(const glm::vec3& at, float radius, float damage) override {
    areaDamages.push_back({at, radius, damage});
  }
  bool AggressiveMission() override { return aggressive; }
  float DangerDistance() override { return danger; }
  std::optional<game::EWeapon> CurrentWeapon() override { return game::EWeapon::AKA; }
};

}  // namespace gametest
