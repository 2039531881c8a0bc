/*
 * Sets up the berserk's state machine and its two speeds of pursuit. Walking goes through the base
 * tick until health is below full; then MoveTick enters MoveEnded, and the end of that stop leads
 * to the charge. ResetState draws the charge speed and clears the charge count, so it has to run
 * before each life.
 */
#include "game/enemies/EnemyBerserk.h"

#include "core/timing/Rnd.h"
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyLog.h"

namespace game {

void EnemyBerserk::Register() { engine::RegisterDescribedComponent<EnemyBerserk>("EnemyBerserk"); }

// WakeUp, MoveEnded and Hit have no tick: they are left through a callback such as HitEnded, not
// by time passing here. OnlyFrom lists the states a transition may start from.
void EnemyBerserk::InitFSM() {
  using S = EEnemyState;
  _fsm.AddState(S::Wait)->OnTick = [this] { WaitTick(); };
  _fsm.AddState(S::Idle)->OnTick = [this] { IdleTick(); };
  _fsm.AddState(S::WakeUp);
  _fsm.AddState(S::Move)->OnTick = [this] { MoveTick(); };
  _fsm.AddState(S::MoveEnded);  // stands while the stop animation plays
  core::FStateSimple* charge = _fsm.AddState(S::MoveSpecial);
  charge->OnTick = [this] { ChargeTick(); };
  charge->OnEnter = [this] {
    // The first charge of a life is news; the charges after its attacks are not.
    const std::string line =
        gameObject().name() + " charges at " + EnemyLogNumber(_specialMoveSpeed) + " m/s";
    if (_charges++ == 0)
      engine::Log::Info(line);
    else
      engine::Log::Debug(line);
  };
  _fsm.AddState(S::Attack)->OnTick = [this] { AttackTick(); };
  _fsm.AddState(S::Hit);
  _fsm.AddState(S::Dead)->OnTick = [this] { DeadTick(); };
  _fsm.AddTransition(S::Idle)->OnlyFrom({S::Wait});
  _fsm.AddTransition(S::WakeUp)->OnlyFrom({S::Idle});
  _fsm.AddTransition(S::Move)->OnlyFrom({S::WakeUp, S::Attack});
  _fsm.AddTransition(S::MoveEnded)->OnlyFrom({S::Move});
  // Hit is listed because HitEnded sends a flinching berserk straight into the charge, without
  // passing through MoveEnded.
  _fsm.AddTransition(S::MoveSpecial)->OnlyFrom({S::MoveEnded, S::Attack, S::Hit});
  _fsm.AddTransition(S::Attack)->OnlyFrom({S::Move, S::MoveSpecial, S::MoveEnded});
  _fsm.AddTransition(S::Dead);
  _fsm.AddTransition(S::Hit)->OnlyFrom({S::Wait});
}

// If the list is empty the speed stays 0, so the charge state would cover no ground.
void EnemyBerserk::ResetState() {
  BaseEnemyController::ResetState();
  _specialMoveSpeed = 0;
  _charges = 0;
  if (!MoveSpecialSpeeds.empty()) {
    const int i = core::Rnd::Next(0, static_cast<int>(MoveSpecialSpeeds.size()));
    _specialMoveSpeed = MoveSpecialSpeeds[static_cast<size_t>(i)];
  } else {
    engine::Log::Error(gameObject().name() + ": EnemyBerserk has no MoveSpecialSpeeds; it cannot charge");
  }
}

void EnemyBerserk::MoveTick() {
  BaseEnemyController::MoveTick();
  // The base tick may already have left Move, for example to attack, so the state is checked
  // again. At full health the walk goes on; with Health 100, a current value of 99 is enough to
  // stop it. Health lost earlier still counts, so a hurt berserk that returns to Move stops again
  // on its next tick there.
  if (_state != EEnemyState::Move || _currentHealth >= Health) return;
  if (!CallTransition(EEnemyState::MoveEnded)) return;
  if (_charges == 0)
    engine::Log::Info(gameObject().name() + " is hurt and stops");
  else
    engine::Log::Debug(gameObject().name() + " stops after its attack");
  // Without a stop animation nothing would ever end the stop: charge at once.
  auto* view = gameObject().GetComponentInChildren<EnemyAppearanceView>(true);
  if (!view || !view->GetZombieAnim(EEnemyState::MoveEnded)) MoveEndEnded();
}

// The end of a flinch can be reported after the state has changed, for example by death; then only
// the flag is cleared.
void EnemyBerserk::HitEnded() {
  // The flinch of a waiting berserk ends like its stop animation: it charges.
  _isKicked = false;
  if (_state == EEnemyState::Hit) MoveEndEnded();
}

// Unlike MoveTick it does not look at health, so further damage does not break off the charge. The
// attack check comes last, after this tick's step and turn.
void EnemyBerserk::ChargeTick() {
  StepToTarget(_specialMoveSpeed);
  TurnToTarget();
  CheckToAttack();
}

}  // namespace game
