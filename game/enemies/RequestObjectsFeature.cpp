/*
 * Turns the enemy's entry into one chosen state into a single spawn order and a street-wide
 * wake-up. Awake only reports an empty order list; OnEnterState tests it again and then does
 * nothing, so such an enemy wakes nobody either. The order goes out over the bus even when there
 * is no current run.
 */
#include "game/enemies/RequestObjectsFeature.h"

#include "core/bus/BusEventManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyLog.h"
#include "game/enemies/EnemyRun.h"
#include "game/events/EventSpawnRequest.h"

namespace game {

void RequestObjectsFeature::Register() {
  engine::RegisterDescribedComponent<RequestObjectsFeature>("RequestObjectsFeature");
}

void RequestObjectsFeature::Awake() {
  EnemyFeatureBasedOnState::Awake();
  if (MobWaves.empty())
    engine::Log::Error("RequestObjectsFeature on " + gameObject().name() +
                       ": MobWaves is empty; it calls nobody");
}

void RequestObjectsFeature::OnEnterState(EEnemyState state) {
  if (state != RequestOnState || MobWaves.empty()) return;
  // The pick indexes MobWaves directly, so the upper bound must be exclusive: three orders allow
  // 0, 1 and 2.
  const int pick = engine::Random::Range(0, static_cast<int>(MobWaves.size()));
  const SpawnToZone& order = MobWaves[static_cast<size_t>(pick)];
  engine::Log::Info(Who() + " calls for reinforcements: " + EnemyLogNumber(order.Count) + " " +
                    engine::meta::EnumName(order.Object) + " on the next half block");
  core::BusEventManager<EventSpawnRequest>::Publish(this, EventSpawnRequest(std::vector<SpawnToZone>{order}));
  if (IEnemyRun* run = EnemyRun::Get()) run->WakeUpAllZombies();
}

}  // namespace game
