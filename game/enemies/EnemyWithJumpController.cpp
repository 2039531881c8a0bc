/*
 * Drives an enemy that leaps at the player, hurts him on the way down and then runs off. Idle and
 * Move decide when to leap; Jump first follows the height curve, then falls step by step until
 * FallStep notices the landing and picks the next state. The phases share two start times, where a
 * negative value means not started, and the stored leap direction. A dead enemy uses the same
 * fall, so one killed in the air still reaches the ground.
 */
#include "game/enemies/EnemyWithJumpController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyLog.h"
#include "game/enemies/EnemyRun.h"

namespace game {

namespace {
double Now() { return engine::Time::timeSinceLevelLoad; }
}  // namespace

void EnemyWithJumpController::Describe(engine::meta::Members<EnemyWithJumpController>& m) {
  using T = EnemyWithJumpController;
  m.Base<BaseEnemyController>();
  m.Field("UseMoveState", &T::UseMoveState);
  m.Field("JumpDistance", &T::JumpDistance);
  m.Field("JumpSpeed", &T::JumpSpeed);
  m.Field("TimeMoveToHeight", &T::TimeMoveToHeight);
  m.Field("TimeMoveToSpeed", &T::TimeMoveToSpeed);
  m.Field("FallingAfterJumpTime", &T::FallingAfterJumpTime);
  m.Field("JumpHeight", &T::JumpHeight);
}

void EnemyWithJumpController::Register() {
  engine::RegisterDescribedComponent<EnemyWithJumpController>("EnemyWithJumpController");
}

// Kept squared to be compared with _distToPlayerSqr without a root: a JumpDistance of 6 becomes
// 36. ResetState computes it again for each life.
void EnemyWithJumpController::Awake() {
  BaseEnemyController::Awake();
  _jumpDistanceSqr = JumpDistance * JumpDistance;
}

void EnemyWithJumpController::InitFSM() {
  using S = EEnemyState;
  _fsm.AddState(S::Wait)->OnTick = [this] { WaitTick(); };
  _fsm.AddState(S::Idle)->OnTick = [this] { IdleTick(); };
  _fsm.AddState(S::Move)->OnTick = [this] { MoveTick(); };
  _fsm.AddState(S::Jump)->OnTick = [this] { JumpTick(); };
  _fsm.AddState(S::Attack)->OnTick = [this] { AttackTick(); };
  core::FStateSimple* dead = _fsm.AddState(S::Dead);
  dead->OnEnter = [this] { OnDeath(); };
  dead->OnTick = [this] {
    DeadTick();
    FallStep();
  };
  // Both Idle and Move accept Jump as a source because a landing goes to one or the other,
  // depending on UseMoveState.
  _fsm.AddTransition(S::Idle)->OnlyFrom({S::Wait, S::Jump});
  _fsm.AddTransition(S::Move)->OnlyFrom({S::Idle, S::Jump});
  _fsm.AddTransition(S::Jump)->OnlyFrom({S::Move, S::Idle});
  _fsm.AddTransition(S::Attack)->OnlyFrom({S::Move, S::Idle});
  _fsm.AddTransition(S::Dead);
}

void EnemyWithJumpController::ResetState() {
  BaseEnemyController::ResetState();
  _jumpDistanceSqr = JumpDistance * JumpDistance;
  _jumpDone = false;
  _attackWaits = 0;
  _startJumpTime = -1;
  _startFallingTime = -1;
  _storedDelta = glm::vec3(0.0f);
  _prevY = Height();
}

// Prefers the body because SetPosition moves the body when there is one. The value is world y, and
// the jump code treats 0 as the ground.
float EnemyWithJumpController::Height() const {
  return _body ? _body->position().y : transform().position().y;
}

void EnemyWithJumpController::SetPosition(const glm::vec3& p) {
  if (_body)
    _body->MovePosition(p);
  else
    transform().SetPosition(p);
}

void EnemyWithJumpController::IdleTick() {
  // The falling time stays set after a landing, so an enemy back in Idle after its leap no longer
  // turns, walks or leaps; it only attacks when the player is in reach.
  if (_startFallingTime >= 0) {
    CheckToAttack();
    return;
  }
  TurnToTarget();
  IEnemyRun* run = EnemyRun::Get();
  const float moveDistanceSqr = MoveDistance * MoveDistance;
  if (UseMoveState && (_distToPlayerSqr < moveDistanceSqr || _forceToAttack) && run && run->PlayerAlive()) {
    CallTransition(EEnemyState::Move);
  } else {
    CheckToJump();
  }
}

// A refused transition leaves the earlier times untouched. _jumpDone is set once a leap has hurt
// the player and blocks further leaps in this life; after a miss the enemy may leap again from
// Move.
bool EnemyWithJumpController::CheckToJump() {
  IEnemyRun* run = EnemyRun::Get();
  if (_distToPlayerSqr < _jumpDistanceSqr && run && run->PlayerAlive() && !_jumpDone) {
    const double startJumpTime = Now();
    if (!CallTransition(EEnemyState::Jump)) return false;
    _startJumpTime = startJumpTime;
    // A new jump has its own fall.
    _startFallingTime = -1;
    engine::Log::Info(gameObject().name() + " leaps at the player from " +
                      EnemyLogNumber(std::sqrt(_distToPlayerSqr)) + " m");
    return true;
  }
  return false;
}

// Once the leap has hit, the enemy flees sideways from the player and toward negative z. With the
// player at x 2 and the enemy at x 0 the direction is (-3, 0, -1) on the ground; above it, y is -4
// to bring the enemy down.
void EnemyWithJumpController::MoveTick() {
  if (_jumpDone) {
    IEnemyRun* run = EnemyRun::Get();
    const glm::vec3 own = transform().position();
    const bool playerToTheRight = run && run->PlayerPosition().x > own.x;
    const glm::vec3 away(playerToTheRight ? -3.0f : 3.0f, Height() > 0 ? -4.0f : 0.0f, -1.0f);
    StepAlong(away, _moveSpeed);
  } else {
    StepToTarget(_moveSpeed);
  }
  TurnToTarget();
  if (!CheckToAttack()) CheckToJump();
}

// Also returns false while an earlier attack wait is running, so MoveTick may then still try a
// leap.
bool EnemyWithJumpController::CheckToAttack() {
  IEnemyRun* run = EnemyRun::Get();
  if (!run || _distToPlayerSqr >= _attackDistanceSqr || !run->PlayerAlive()) return false;
  // One attack wait at a time: a new one starts only once the last has ended.
  if (_attackRoutine && IsRoutineRunning(_attackRoutine)) return false;
  _lastAttackTime = Now();
  ++_attackWaits;
  StartAttackSequence();
  return true;
}

// With FallingAfterJumpTime 0.6, a tick at 0.4 s rises and one at 0.7 s falls. TryDamageToPlayer
// stands last in the condition because it deals the damage: it must not run above 1.5 m, after
// death or after an earlier hit.
void EnemyWithJumpController::JumpTick() {
  const float elapsed = static_cast<float>(Now() - _startJumpTime);
  if (elapsed < FallingAfterJumpTime) {
    Rise(elapsed);
  } else {
    StartFalling();
    FallStep();
  }
  TurnToTarget();
  if (!_jumpDone && Height() < 1.5f && !IsDead() && TryDamageToPlayer()) {
    _jumpDone = true;
    engine::Log::Info(gameObject().name() + " lands on the player for " + std::to_string(AttackDamage) +
                      " and runs off");
  }
}

// The height is set outright, not added: a curve value of 0.5 with JumpHeight 3 puts the enemy at
// y 1.5. The direction is refreshed on each rising tick and then kept for the fall. The length
// check avoids normalizing a zero vector, which would give NaN positions.
void EnemyWithJumpController::Rise(float elapsed) {
  _storedDelta = _targetPointDelta;
  const glm::vec3 own = transform().position();
  glm::vec3 next(own.x, TimeMoveToHeight.Evaluate(elapsed) * JumpHeight, own.z);
  if (glm::dot(_storedDelta, _storedDelta) > 1e-8f)
    next += glm::normalize(_storedDelta) * TimeMoveToSpeed.Evaluate(elapsed) * JumpSpeed *
            engine::Time::deltaTime;
  SetPosition(next);
}

// Only the first call of a fall counts; JumpTick calls this on every falling tick, and a later
// call must not restart the clock.
void EnemyWithJumpController::StartFalling() {
  if (_startFallingTime >= 0) return;
  _prevY = Height();
  _startFallingTime = Now();
}

void EnemyWithJumpController::FallStep() {
  glm::vec3 p = _body ? _body->position() : transform().position();
  if (p.y > 0.05f) {
    const float falling = static_cast<float>(Now() - _startFallingTime);
    p.y -= falling * 9.8f * engine::Time::deltaTime;
    if (!IsDead() && glm::dot(_storedDelta, _storedDelta) > 1e-8f) {
      const float sinceJump = static_cast<float>(Now() - _startJumpTime);
      p += glm::normalize(_storedDelta) * TimeMoveToSpeed.Evaluate(sinceJump) * _moveSpeed *
           engine::Time::deltaTime;
    }
    p.y = std::max(p.y, 0.0f);
    SetPosition(p);
  }
  // Landing means the height has stopped shrinking. A step from 0.2 to 0 does not count yet, but
  // the next tick, with 0 after 0, does.
  if (_prevY <= p.y && p.y < 1.0f && _state == EEnemyState::Jump) {
    if (CallTransition(UseMoveState ? EEnemyState::Move : EEnemyState::Idle))
      engine::Log::Info(gameObject().name() + " lands" + (_jumpDone ? "" : ", missing the player"));
  }
  _prevY = p.y;
}

void EnemyWithJumpController::OnDeath() {
  // The view's death variant: the first after standing idle, the second otherwise.
  const int variant = _state == EEnemyState::Idle ? 0 : 1;
  // Index 0 selects the trigger Dead1 and index 1 Dead2. It must reach the view before the view
  // fires the Dead trigger, since Load reads it then.
  for (auto& f : NonRandomAnimIndex) f(EEnemyState::Dead, variant);
  if (Height() > 0.05f) engine::Log::Info(gameObject().name() + " is killed in the air and drops");
  // Gives FallStep a valid start time. With the time still at -1, an enemy killed 10 s into the
  // level would count as having fallen for 11 s and drop far too fast.
  StartFalling();
}

}  // namespace game
