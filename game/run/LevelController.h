#pragma once
// The run controller: the one component of the run scene that knows everything standing on the
// field. It keeps the registered field objects in registration order, counts kills and metres for
// the screens, applies area damage, wakes or sends away the zombies, signals blood on the screen
// when a zombie dies right in front of the player, plays the slow-motion moment of a completed side
// mission and marks the run as ended. Reached through A::LevelController.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/bus/BusEventManager.h"
#include "core/jet/IntJet.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class IFieldObject;
class FPSCounter;

class LevelController final : public engine::Component {
 public:
  // The player's Z at scene start; every metre count is measured from it.
  static inline float startZ = 0;

  // Template fields: names of the scene objects under which field objects go and whose frame-rate
  // overlay shows the debug line.
  std::string enemyRoot = "EnemyRoot";
  std::string fpsCounter = "FPSCounter";

  core::IntJet Killed;
  core::IntJet Meters;
  // Blood-on-screen signal with the dying zombie's sideways offset (installed by the run screen).
  std::function<void(float)> BloodOnFace;

  bool IsEnded() const { return _isEnded; }

  // Registration, called by field objects as they are enabled, disabled or destroyed.
  void OnSpawnZombie(IFieldObject& zombie);
  void OnRemoveZombie(IFieldObject& zombie);
  // Called by an enemy at the moment of its death.
  void OnZombieDeath(IFieldObject& zombie);
  const std::vector<IFieldObject*>& GetObjectsList() const { return objectsList; }

  // Distances along Z from the start (GetDistance), of the player in whole metres truncated toward 0
  // (CurDistance), and from the player to an object (positive ahead).
  float GetDistance(const engine::GameObject& object) const;
  int CurDistance() const;
  float GetToPlayerDistanceByZ(IFieldObject& z) const;

  // An explosion at a point: field objects within enemyRadius (square test) take enemyDamage (the first
  // nine may show dismemberment), barrels in range follow in a chain after growing delays, the player
  // within playerRadius takes playerDamage and, when `cameraEffect`, shakes within 20 m.
  void TakeBlowDamage(const glm::vec3& blowPosition, float enemyRadius, float enemyDamage, float playerRadius,
                      float playerDamage, bool cameraEffect, bool isCough);
  // Area damage without explosion effects to every object near the centre but the one standing on it.
  void TakeAbstractDamage(const glm::vec3& damageCenter, float enemyRadius, float damage);
  void IncreaseBlowing() { AddSlowmoScore(8); }
  void WakeUpAllZombies();
  void GoAwayZombies();
  float GetSituationDangerScore() const;

  // Called once by the run screen when the player starts running.
  void StartPlay();

  // Slow motion: score entries by real time, kept 1.2 s.
  void AddSlowmoScore(int score);
  void InvalidateSlowmoScore();
  int GetSlowmoScore() const;
  engine::Routine Slowmo();
  void RunSlowmo();
  engine::Routine SlowMotion();

  // The frame-rate overlay's extra line for the number of registered objects.
  static std::string DebugLine(size_t count) { return "zmb:" + std::to_string(count); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<LevelController>& m) {
    m.Field("enemyRoot", &LevelController::enemyRoot);
    m.Field("fpsCounter", &LevelController::fpsCounter);
  }

 private:
  void RefreshDebugLine();
  engine::Transform* EnemyRoot();
  engine::Routine BarrelChain(engine::Handle<engine::Component> barrel, IFieldObject* object, float delay);

  std::vector<IFieldObject*> objectsList;
  std::map<float, int> _timeToSlowmoScore;
  std::vector<float> _invalidateSlowmoScore;
  engine::Handle<engine::GameObject> _enemyRoot;
  engine::Handle<FPSCounter> _fps;
  bool _isEnded = false;
  core::BusSubscription _runFinished;
  core::BusSubscription _sideCompleted;
};

}  // namespace game
