#pragma once
// Fills the street with zombies and objects half a block at a time: when the player reaches the trigger
// Z of the next half block, the manager asks its providers for orders at that distance, multiplies them
// by the difficulty curve and lays them out on free spots of the half block, taking the objects from the
// common pool. Requests from enemy features (EventSpawnRequest) are served on the next half block and
// wake every zombie. One component on each spawner template, beside its providers; the level spawner
// calls Init once. Works only while a spawn world is installed (in a run).
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/bus/BusEventManager.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/run/ISpawnManager.h"
#include "game/spawning/ISpawnProvider.h"

namespace game {

class EventSpawnRequest;

class SpawnManager final : public engine::Component, public ISpawnManager {
 public:
  SpawnManager();

  std::string Description;                                                           // designer's note
  engine::AnimationCurve locationCurve = engine::AnimationCurve::Constant(0, 1, 1);  // multiplier over metres
  unsigned overlapIgnoreMask = 0;                  // physics layers the free-spot test ignores
  std::vector<std::string> ExternalSpawnManagers;  // "Spawners/ExternalSpawners/" + name, run beside this one
  int RandomizeMetersOffset = 100;                 // range of the random shift of the curve
  std::vector<SpawnToZone> SpawnRequests;          // pending requests

  static void Describe(engine::meta::Members<SpawnManager>& m);
  static void Register();
  // The first manager initialised in this run (it serves the requests); null when none.
  static SpawnManager* GeneralSpawnManager() { return _general.Get(); }

  // Called by the level spawner with an offset in blocks: externals, providers, the first trigger Z
  // (offset × 38) and the random curve shift.
  void Init(float offset) override;
  void OnSpawnRequest(const EventSpawnRequest& request);
  int GetCurPlayerBlock() const { return _block; }
  bool IsFrontBlockSpawn() const { return isFrontBlockSpawn; }
  float NextPlayerSpawnPos() const { return nextPlayerSpawnPos; }
  float CurveOffset() const { return curveOffset; }
  // Moves the half-block cursor on: the trigger 19 m further, the next block after a back half.
  void IncrementSpawnBlock();
  // Fills one half block; returns the number of objects placed.
  int SpawnFromHalfBlock(int blockIndex, bool isFront);
  // Serves one order with multiplier `m` on the half block's ranges; returns the number placed.
  int SpawnZone(const SpawnToZone& order, float m, glm::vec2 xRange, glm::vec2 zRange);
  // Places up to `toSpawn` objects of `item` on free spots of the box; returns the number placed.
  int Spawn(glm::vec2 xRange, glm::vec2 zRange, EFieldObject item, int toSpawn);
  std::vector<glm::vec3> CalculateFreePositions(glm::vec2 xRange, glm::vec2 zRange);
  // Takes one object of `item` from the common pool to `position` and announces a kind met for the
  // first time. False when there is no template or pool.
  bool PlaceObject(EFieldObject item, const glm::vec3& position);
  const std::vector<ISpawnProvider*>& Providers() const { return spawners; }

  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SpawnManager"; }

 private:
  static inline engine::Handle<SpawnManager> _general;
  static std::set<EFieldObject>& MetThisRun();

  float nextPlayerSpawnPos = 0;
  std::vector<ISpawnProvider*> spawners;
  int _block = 0;
  float curveOffset = 0;
  bool isFrontBlockSpawn = false;
  bool _inited = false;
  core::BusSubscription _requestSubscription;
};

}  // namespace game
