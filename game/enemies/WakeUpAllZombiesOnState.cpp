/*
 * Passes the entry into one chosen state on to the current run as a wake-up call; without a run
 * only the log line is written.
 */
#include "game/enemies/WakeUpAllZombiesOnState.h"

#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "game/enemies/EnemyRun.h"

namespace game {

void WakeUpAllZombiesOnState::Register() {
  engine::RegisterDescribedComponent<WakeUpAllZombiesOnState>("WakeUpAllZombiesOnState");
}

void WakeUpAllZombiesOnState::OnEnterState(EEnemyState state) {
  if (state != _enemyState) return;
  engine::Log::Info(Who() + " screams and wakes the whole street");
  if (IEnemyRun* run = EnemyRun::Get()) run->WakeUpAllZombies();
}

}  // namespace game
