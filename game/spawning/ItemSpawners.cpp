/*
 * Three ways to turn a distance along the street into spawn orders. The curve spawner keeps no
 * state between calls, the interval spawner carries a threshold forward, and the scenario spawner
 * matches the distance against its waves. The curve and scenario spawners also reserve pooled
 * copies in Start.
 */
#include "game/spawning/ItemSpawners.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/DescribedFields.h"
#include "game/spawning/FieldObjectHelper.h"
#include "game/spawning/PoolHelper.h"
#include "game/spawning/SpawnLayout.h"

namespace game {

void RegisterItemSpawners() {
  engine::RegisterDescribedComponent<CurveItemSpawner>("CurveItemSpawner");
  engine::RegisterDescribedComponent<IntervalItemSpawner>("IntervalItemSpawner");
  engine::RegisterDescribedComponent<ScenarioItemSpawner>("ScenarioItemSpawner");
}

std::vector<SpawnToZone> CurveItemSpawner::GetSpawnZone(float playerDistance) {
  const float u = engine::Random::Range(0.5f, 1.0f);
  const float count = std::max(0.0f, waveCurve.Evaluate(playerDistance) * u);
  if (isLog)
    engine::Log::Error(engine::meta::EnumName(FieldObject) + " at " + std::to_string(playerDistance) +
                       " m: " + std::to_string(count));
  // The count stays fractional: a curve value of 3 with u = 0.5 orders 1.5. An order is returned
  // even when the count is 0.
  return {SpawnToZone{FieldObject, ESpawnZone::XXX, ESpawnDepth::Both, count}};
}

void CurveItemSpawner::Start() { PoolHelper::ReserveKind(FieldObject, 3); }

std::vector<SpawnToZone> IntervalItemSpawner::GetSpawnZone(float playerDistance) {
  // The first call only sets the threshold, one interval ahead of wherever the run is.
  if (!_inited) {
    _inited = true;
    _nextSpawnMeters = playerDistance + MeterInterval;
  }
  if (playerDistance > _nextSpawnMeters) {
    // Advances from the old threshold, not from playerDistance, so a late call does not stretch
    // the spacing. With 50 and 1.2 the step lies between about 41.7 and 60.
    _nextSpawnMeters += engine::Random::Range(MeterInterval / Randomize, MeterInterval * Randomize);
    return {SpawnToZone{FieldObject, ESpawnZone::XXX, ESpawnDepth::Both, 1}};
  }
  return {};
}

int ScenarioItemSpawner::HalfBlockOf(float playerDistance) {
  return static_cast<int>(std::nearbyint(playerDistance / SpawnLayout::kHalfBlockLength));
}

std::vector<SpawnToZone> ScenarioItemSpawner::GetSpawnZone(float playerDistance) {
  const int h = HalfBlockOf(playerDistance);
  std::vector<SpawnToZone> out;
  for (const auto& w : Waves)
    if (w.HalfBlockIndex == h)
      out.push_back(SpawnToZone{w.FieldObject, w.LocationType(), w.Depth, static_cast<float>(w.Count)});
  return out;
}

void ScenarioItemSpawner::Start() {
  std::map<EFieldObject, int> largest;
  // A missing kind starts at 0; waves of 4 and 6 of one kind reserve 6, not 10.
  for (const auto& w : Waves) largest[w.FieldObject] = std::max(largest[w.FieldObject], w.Count);
  for (const auto& [kind, count] : largest) PoolHelper::ReserveKind(kind, count);
}

}  // namespace game
