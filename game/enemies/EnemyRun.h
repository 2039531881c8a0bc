#pragma once
// What the run gives its enemies: the player (where he is, whether he lives or hides in a shelter, taking
// a bite), the run controller's registry and wake-up call, and the mission's aggression. The run scene
// installs one while it is loaded (EnemyRun::Set); tests install a fake. Outside a run (menus, the
// bestiary) there is none: enemies then neither register nor ask for run logics.
#include <optional>

#include <glm/vec3.hpp>

#include "game/data/EWeapon.h"

namespace game {

class BaseEnemyController;

class IEnemyRun {
 public:
  virtual ~IEnemyRun() = default;
  // The run flag is set (the intro is over and the run has not ended), and whether the game is paused.
  virtual bool RunInProgress() = 0;
  virtual bool Paused() = 0;
  // A player stands in the scene (the bestiary and the menus have none).
  virtual bool PlayerExists() = 0;
  virtual glm::vec3 PlayerPosition() = 0;
  virtual bool PlayerAlive() = 0;
  virtual bool PlayerInShelter() = 0;
  // The player takes `damage` as ordinary damage (armour applies) or as gas damage (a gas mask helps).
  virtual void DamagePlayer(float damage, bool isGasDamage) = 0;
  // The run controller's registry: an enemy became enabled, was disabled or destroyed, died.
  virtual void OnSpawnZombie(BaseEnemyController& enemy) = 0;
  virtual void OnRemoveZombie(BaseEnemyController& enemy) = 0;
  virtual void OnZombieDeath(BaseEnemyController& enemy) = 0;
  // Wakes every registered enemy (after the run controller's short delay).
  virtual void WakeUpAllZombies() = 0;
  // An explosion at `at` through the run controller: field objects within enemyRadius take enemyDamage,
  // barrels follow in a chain, the player within playerRadius takes playerDamage (gas damage when
  // `isGas`) and, with `cameraEffect`, feels the blast.
  virtual void TakeBlowDamage(const glm::vec3& at, float enemyRadius, float enemyDamage, float playerRadius,
                              float playerDamage, bool cameraEffect, bool isGas) = 0;
  // Area damage without explosion to every field object near `at` but the one standing on it.
  virtual void TakeAbstractDamage(const glm::vec3& at, float radius, float damage) = 0;
  // The current mission makes zombies aggressive.
  virtual bool AggressiveMission() = 0;
  // The equipment logic's danger distance (the wake-up distance of every enemy is capped by it).
  virtual float DangerDistance() = 0;
  // The weapon the player holds; none when he holds none.
  virtual std::optional<EWeapon> CurrentWeapon() = 0;
};

class EnemyRun {
 public:
  static IEnemyRun* Get() { return _current; }
  // Installs `run` (not owned; null uninstalls).
  static void Set(IEnemyRun* run) { _current = run; }

 private:
  static inline IEnemyRun* _current = nullptr;
};

}  // namespace game
