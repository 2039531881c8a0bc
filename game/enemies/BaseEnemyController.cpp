/*
 * Drives one enemy from waiting to death with a state machine, ticked each physics step while a
 * run is going and not paused. Every such step refreshes the player distance and target point
 * first, because the state ticks read them. Damage enters through the Apply methods, which lower
 * the health in TakeDamage and then report or show what the hit did. Animation moments arrive by
 * name in ReceiveMessage and end phases such as the attack sequence's wait. ResetState begins a
 * fresh life whenever the object is enabled.
 */
#include "game/enemies/BaseEnemyController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/bus/BusEventManager.h"
#include "core/timing/Rnd.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/books/WeaponParams.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/EnemyRun.h"
#include "game/events/EventFatalityZombie.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"

namespace game {

namespace {
double Now() { return engine::Time::timeSinceLevelLoad; }
}  // namespace

BaseEnemyController::BaseEnemyController() = default;
BaseEnemyController::~BaseEnemyController() = default;

void BaseEnemyController::Describe(engine::meta::Members<BaseEnemyController>& m) {
  m.Field("ZombieType", &BaseEnemyController::ZombieType);
  m.Field("Health", &BaseEnemyController::Health);
  m.Field("AttackDamage", &BaseEnemyController::AttackDamage);
  m.Field("TargetHeight", &BaseEnemyController::TargetHeight);
  m.Field("WeaponToMultiplayerDamage", &BaseEnemyController::WeaponToMultiplayerDamage);
  m.Field("TargetMultiplier", &BaseEnemyController::TargetMultiplier);
  m.Field("ActivateDistance", &BaseEnemyController::ActivateDistance);
  m.Field("MoveDistance", &BaseEnemyController::MoveDistance);
  m.Field("MoveDistanceZMultiplier", &BaseEnemyController::MoveDistanceZMultiplier);
  m.Field("StartAttackingDistance", &BaseEnemyController::StartAttackingDistance);
  m.Field("HitDistance", &BaseEnemyController::HitDistance);
  m.Field("BaseMoveSpeeds", &BaseEnemyController::BaseMoveSpeeds);
  m.Field("OverridedMoveAnimIndex", &BaseEnemyController::OverridedMoveAnimIndex);
  m.Field("SmartTargetPrognose", &BaseEnemyController::SmartTargetPrognose);
  m.Field("AllowAggressiveMode", &BaseEnemyController::AllowAggressiveMode);
  m.Field("AgressiveSpeedMultiplayer", &BaseEnemyController::AgressiveSpeedMultiplayer);
  m.Field("WakeUpAllZombiesOnHit", &BaseEnemyController::WakeUpAllZombiesOnHit);
}

void SimpleEnemyController::Register() {
  engine::RegisterDescribedComponent<SimpleEnemyController>("SimpleEnemyController");
}

// --- Creation and life ---

void BaseEnemyController::InitFSM() {
  using S = EEnemyState;
  _fsm.AddState(S::Wait)->OnTick = [this] { WaitTick(); };
  _fsm.AddState(S::Idle)->OnTick = [this] { IdleTick(); };
  // WakeUp has no tick, so nothing in the physics step moves the enemy on from it.
  _fsm.AddState(S::WakeUp);
  _fsm.AddState(S::Move)->OnTick = [this] { MoveTick(); };
  _fsm.AddState(S::Attack)->OnTick = [this] { AttackTick(); };
  _fsm.AddState(S::Hit)->OnTick = [this] { HitTick(); };
  _fsm.AddState(S::Dead)->OnTick = [this] { DeadTick(); };
  _fsm.AddTransition(S::Idle)->OnlyFrom({S::Wait});
  _fsm.AddTransition(S::WakeUp)->OnlyFrom({S::Idle});
  _fsm.AddTransition(S::Move)->OnlyFrom({S::WakeUp, S::Hit, S::Attack});
  _fsm.AddTransition(S::Attack)->OnlyFrom({S::Move, S::Hit});
  // Dead names no source state, because a killing hit can come in any of them.
  _fsm.AddTransition(S::Dead);
  // Only a moving enemy flinches; a hit during an attack leaves the attack running.
  _fsm.AddTransition(S::Hit)->OnlyFrom({S::Move});
}

void BaseEnemyController::Awake() {
  InitFSM();
  _zCollider = gameObject().GetComponent<engine::Collider>();
  _body = gameObject().GetComponent<engine::Rigidbody>();
  _avatarFx = gameObject().GetComponentInChildren<AvatarFX>(true);
  // The squares are taken once here, so changing the three distances later does not affect the
  // range checks.
  _activateDistSqr = ActivateDistance * ActivateDistance;
  _attackDistanceSqr = StartAttackingDistance * StartAttackingDistance;
  _hitDistanceSqr = HitDistance * HitDistance;
}

void BaseEnemyController::OnEnable() {
  ResetState();
  if (IEnemyRun* run = EnemyRun::Get()) {
    run->OnSpawnZombie(*this);
    // Remembers that the run was told, so that OnDisable and OnDestroy between them report the
    // removal once, and not at all if no run existed at spawn.
    _registered = true;
  }
}

void BaseEnemyController::Start() { ResetState(); }

void BaseEnemyController::OnDisable() {
  if (_attackRoutine) StopRoutine(_attackRoutine);
  _attackRoutine = 0;
  if (_registered) {
    if (IEnemyRun* run = EnemyRun::Get()) run->OnRemoveZombie(*this);
    _registered = false;
  }
}

void BaseEnemyController::OnDestroy() {
  if (_registered) {
    if (IEnemyRun* run = EnemyRun::Get()) run->OnRemoveZombie(*this);
    _registered = false;
  }
}

void BaseEnemyController::ResetState() {
  IEnemyRun* run = EnemyRun::Get();
  const int variants = static_cast<int>(BaseMoveSpeeds.size());
  _moveAnimIndex = core::Rnd::Next(0, variants);
  // The override counts from 1: a value of 2 selects BaseMoveSpeeds[1].
  if (OverridedMoveAnimIndex) _moveAnimIndex = *OverridedMoveAnimIndex - 1;
  const float common = core::Rnd::Next(0.9f, 1.15f);
  const bool aggressive = run && run->AggressiveMission();
  const float aggression = aggressive && AllowAggressiveMode ? AgressiveSpeedMultiplayer : 1.0f;
  float base = 0;
  if (_moveAnimIndex >= 0 && _moveAnimIndex < variants) {
    base = BaseMoveSpeeds[static_cast<size_t>(_moveAnimIndex)];
  } else if (variants > 0 || OverridedMoveAnimIndex) {
    engine::Log::Error(gameObject().name() + ": move variant " + std::to_string(_moveAnimIndex + 1) +
                       " has no speed in BaseMoveSpeeds");
  }
  // For example, 1.1 common, 1.5 aggression and a base of 2 give 3.3. A variant without a speed
  // leaves base at 0, and the enemy stands still.
  _moveSpeed = common * aggression * base;
  // Listeners run before the state, health and flags below are reset, so they should rely on the
  // arguments and not on reading the controller.
  for (auto& f : OnRestartController) f(_moveAnimIndex, common, _moveSpeed);

  if (_attackRoutine) StopRoutine(_attackRoutine);
  _attackRoutine = 0;
  _fsm.StartRestart(EEnemyState::Wait);
  // Set directly and not through CallTransition, so OnEnterState listeners hear nothing of the
  // return to Wait.
  _state = EEnemyState::Wait;
  _currentHealth = Health;
  // An aggressive mission forces every enemy that allows it to attack; otherwise a random draw
  // picks some of those.
  if (aggressive) {
    _forceToAttack = AllowAggressiveMode;
  } else {
    _forceToAttack = false;
    if (AllowAggressiveMode && core::Rnd::Next(0, 4) == 0) _forceToAttack = true;
  }
  if (_zCollider) _zCollider->SetTrigger(false);
  _isAttacking = _isKicked = _goAway = false;
  _onDamagedUntil = -1;
  _deathEntered = false;
  // Far enough in the past that the attack period never delays the first attack of a life.
  _lastAttackTime = -1e9;
  const float danger = run ? run->DangerDistance() : MoveDistance;
  // The smaller distance is spread by a fifth either way so that enemies do not all wake at once:
  // MoveDistance 20 with danger distance 10 gives 8 to 12.
  _finalMoveDistance = std::min(MoveDistance, danger) * core::Rnd::Next(0.8f, 1.2f);
}

// --- Every physics step ---

void BaseEnemyController::FixedUpdate() {
  IEnemyRun* run = EnemyRun::Get();
  if (run && run->RunInProgress()) {
    if (run->Paused()) return;
    UpdateDistances(*run);
    _fsm.Tick();
  } else if (_state == EEnemyState::Idle) {
    // Outside a run only Idle ticks, and it turns by the target offset left from the last update.
    _fsm.Tick();
  }
}

void BaseEnemyController::UpdateDistances(IEnemyRun& run) {
  const glm::vec3 own = transform().position();
  const glm::vec3 player = run.PlayerPosition();
  glm::vec3 offset = player - own;
  offset.y = 0;
  // Measured on the ground plane and always to the player, even when _goAway sends the target
  // point elsewhere.
  _distToPlayerSqr = glm::dot(offset, offset);
  if (_goAway) {
    _targetPoint = {0, 0, 5000};
  } else {
    // SmartTargetPrognose pulls the target's z from the player towards the enemy's own: player 10,
    // enemy 20 and 0.25 give 12.5. At 0 the enemy heads straight for the player, at 1 it moves
    // only sideways.
    _targetPoint = {player.x, 0, player.z * (1 - SmartTargetPrognose) + own.z * SmartTargetPrognose};
  }
  _targetPointDelta = _targetPoint - own;
  _targetPointDelta.y = 0;
}

void BaseEnemyController::TurnToTarget() {
  // Too short an offset has no direction, and normalizing it would divide by zero.
  if (glm::dot(_targetPointDelta, _targetPointDelta) < 1e-8f) return;
  const glm::quat current = _body ? _body->rotation() : transform().rotation();
  const glm::vec3 dir = glm::normalize(_targetPointDelta);
  // With x first, yaw 0 faces +z, and a positive yaw turns towards +x.
  const float yaw = std::atan2(dir.x, dir.z);
  const glm::quat wanted = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  // The turn is limited to 50 degrees a second. A step of 0.02 s allows 1 degree, so a 90 degree
  // turn slerps by 1/90 of the way.
  const float maxStep = glm::radians(engine::Time::deltaTime * 50.0f);
  const float angle = glm::angle(glm::normalize(glm::inverse(current) * wanted));
  glm::quat next = wanted;
  if (angle > maxStep && angle > 1e-6f) next = glm::slerp(current, wanted, maxStep / angle);
  if (_body)
    _body->MoveRotation(next);
  else
    transform().SetRotation(next);
}

void BaseEnemyController::WaitTick() {
  if (!IsDead() && _distToPlayerSqr < _activateDistSqr) {
    SetPhysics(true);
    CallTransition(EEnemyState::Idle);
  }
}

void BaseEnemyController::IdleTick() {
  TurnToTarget();
  IEnemyRun* run = EnemyRun::Get();
  if (!run) return;
  const glm::vec3 player = run->PlayerPosition();
  const glm::vec3 own = transform().position();
  const float dx = std::abs(player.x - own.x);
  const float dz = std::abs(player.z - own.z);
  // A box and not a circle, with its own reach along z: a distance of 10 and a multiplier of 2
  // wake the enemy within 10 sideways and 20 along z.
  const bool near = dx < _finalMoveDistance && dz < _finalMoveDistance * MoveDistanceZMultiplier;
  // A forced enemy skips the distance test but still needs a living player.
  if ((near || _forceToAttack) && run->PlayerAlive()) {
    CallTransition(EEnemyState::WakeUp);
    if (WakeUpAllZombiesOnHit) run->WakeUpAllZombies();
  }
}

void BaseEnemyController::StepAlong(const glm::vec3& direction, float speed) {
  if (glm::dot(direction, direction) <= 1e-8f) return;
  // The direction is normalized so that speed alone sets the step: 3 units a second over 0.02 s
  // moves 0.06, however far the target is.
  const glm::vec3 step = glm::normalize(direction) * speed * engine::Time::deltaTime;
  if (_body)
    _body->MovePosition(_body->position() + step);
  else
    transform().SetPosition(transform().position() + step);
}

void BaseEnemyController::StepToTarget(float speed) { StepAlong(_targetPointDelta, speed); }

void BaseEnemyController::MoveTick() {
  // Moves along the target offset and not along the facing, so an enemy that is still turning
  // drifts sideways.
  StepToTarget(_moveSpeed);
  TurnToTarget();
  CheckToAttack();
}

// A flinching enemy can go straight into an attack without returning to Move first.
void BaseEnemyController::HitTick() { CheckToAttack(); }

void BaseEnemyController::AttackTick() { TurnToTarget(); }

void BaseEnemyController::DeadTick() {
  // Counted from the _deadTime that SetDeathState stores; the body keeps its physics for five
  // seconds after death.
  if (Now() - _deadTime > 5.0) SetPhysics(false);
}

bool BaseEnemyController::CheckToAttack() {
  IEnemyRun* run = EnemyRun::Get();
  if (!run) return false;
  // The factor applies to the squared distance, so shelter cuts the reach to about 0.71 and not to
  // half: an attack distance of 2 becomes 1.41.
  const float factor = run->PlayerInShelter() ? 0.5f : 1.0f;
  if (_distToPlayerSqr < factor * _attackDistanceSqr && run->PlayerAlive() && !_goAway &&
      Now() - _lastAttackTime > _attackPeriodSeconds) {
    // The attack time is stored only once the transition is taken, so a refused attempt does not
    // start the waiting period.
    if (!CallTransition(EEnemyState::Attack)) return false;
    _lastAttackTime = Now();
    StartAttackSequence();
    return true;
  }
  return false;
}

void BaseEnemyController::StartAttackSequence() {
  // The previous sequence may still be in its last wait, after it has already left the Attack
  // state.
  if (_attackRoutine) StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackSequence());
}

engine::Routine BaseEnemyController::AttackSequence() {
  // Stays true until TryDamageToPlayer or SetDeathState clears it, so the length of the attack
  // follows the animation and not a timer.
  _isAttacking = true;
  while (_isAttacking) co_await engine::WaitFrame{};
  co_await engine::WaitSeconds{0.1f};
  CallTransition(StateAfterAttack());
  co_await engine::WaitSeconds{0.1f};
  // Zero means no routine, so later code does not try to stop a finished one.
  _attackRoutine = 0;
}

bool BaseEnemyController::TryDamageToPlayer() {
  if (IsDead()) return false;
  // Cleared before the range test, because a bite that misses must release the attack sequence
  // too.
  _isAttacking = false;
  IEnemyRun* run = EnemyRun::Get();
  if (!run || !run->PlayerAlive()) return false;
  const float aheadByZ = transform().position().z - run->PlayerPosition().z;
  // The enemy must still be more than 0.2 beyond the player along z: at z 10.1 against a player at
  // 10 it cannot bite, however close it is.
  if (aheadByZ > 0.2f && _distToPlayerSqr < _hitDistanceSqr) {
    const float damage = static_cast<float>(AttackDamage) * (OnDamaged() ? damageOnDamaged : 1.0f);
    engine::Log::Debug(gameObject().name() + " bites the player for " + std::to_string(damage));
    run->DamagePlayer(damage, false);
    return true;
  }
  return false;
}

// --- Transitions and animation moments ---

bool BaseEnemyController::CallTransition(EEnemyState state) {
  // A refused transition changes nothing and tells no one. When it is taken, _state is set before
  // the listeners run, so they can read the new state.
  if (!_fsm.CallTransition(state)) return false;
  _state = state;
  for (auto& f : OnEnterState) f(state);
  return true;
}

void BaseEnemyController::GoAway() {
  if (core::Rnd::Next(0, 100) > 20) {
    // The force flag gets an idle enemy moving even when the player is out of its wake range.
    _forceToAttack = true;
    _goAway = true;
  }
}

void BaseEnemyController::HitEnded() {
  _isKicked = false;
  // The enemy may have begun an attack while flinching. Attack also allows Move, so without this
  // test the end of the flinch would cut the attack short.
  if (_state == EEnemyState::Hit) CallTransition(EEnemyState::Move);
}

void BaseEnemyController::Hit() {
  // Set before the transition, since a view without a flinch animation ends the flinch inside it; kept
  // only when the transition is taken.
  _isKicked = true;
  if (!CallTransition(EEnemyState::Hit)) _isKicked = false;
}

void BaseEnemyController::ToIdle() {
  SetPhysics(true);
  CallTransition(EEnemyState::Idle);
}

void BaseEnemyController::BlowBody() {
  if (!_avatarFx) return;
  if (AvatarFX::Blood)
    AvatarFX::Blood->PlayBlowBody(*_avatarFx);
  else
    _avatarFx->SetLimbBodyOff();
}

void BaseEnemyController::SetPhysics(bool on) {
  if (on) {
    if (_body) _body->SetKinematic(false);
    if (_zCollider) {
      _zCollider->SetEnabled(true);
      _zCollider->SetTrigger(false);
    }
  } else {
    if (_body) {
      _body->Sleep();
      _body->SetKinematic(true);
    }
    if (_zCollider) {
      _zCollider->SetEnabled(false);
      _zCollider->SetTrigger(true);
    }
  }
}

// The result says whether the name is known, not whether the action worked: a bite that misses
// still returns true.
bool BaseEnemyController::ReceiveMessage(const std::string& name, const std::string&) {
  if (name == "TryDamageToPlayer") return TryDamageToPlayer(), true;
  if (name == "WakeUpEnd") return WakeUpEnd(), true;
  if (name == "HitEnded") return HitEnded(), true;
  if (name == "MoveEndEnded") return MoveEndEnded(), true;
  if (name == "ToIdle") return ToIdle(), true;
  if (name == "Disable") return Disable(), true;
  if (name == "BlowBody") return BlowBody(), true;
  return false;
}

// --- Field-object face ---

bool BaseEnemyController::IsWaitDeathFrame() const {
  return IsDead() && engine::Time::frameCount < _deathFrame;
}

glm::vec3 BaseEnemyController::GetFirePoint() const {
  return transform().position() + glm::vec3(0, TargetHeight, 0);
}

float BaseEnemyController::GetDamageMultiplier(EWeaponType weaponType) const {
  // The first entry for the weapon type wins; a type without an entry does normal damage.
  for (const auto& w : WeaponToMultiplayerDamage)
    if (w.WeaponType == weaponType) return w.MultiplayerDamage;
  return 1.0f;
}

float BaseEnemyController::GetMultiplierPriority() const {
  if (_customDistancePriority) return *_customDistancePriority;
  for (const auto& t : TargetMultiplier)
    if (t.State == _state) return t.Multiplier;
  return 1.0f;
}

// Uses the full Health and not what is left: an enemy with Health 100 scores 100 until it dies,
// then 50.
float BaseEnemyController::GetDangerScore() const { return _currentHealth > 0 ? Health : Health * 0.5f; }

bool BaseEnemyController::OnDamaged() const { return Now() < _onDamagedUntil; }

// --- Damage ---

void BaseEnemyController::TakeDamage(float amount, bool isBlow) {
  if (IsDead()) return;
  // Published before the health drops, so the clamp reports only what the enemy could lose: 80
  // damage at 30 health is reported as 30.
  core::BusEventManager<EventGiveDamage>::Publish(this,
                                                  EventGiveDamage(std::clamp(amount, 0.0f, _currentHealth)));
  // A hit inside the window does not extend it: with 2 seconds, hits at 10 and 11 both leave it
  // ending at 12.
  if (!OnDamaged()) _onDamagedUntil = Now() + timeOnDamaged;
  for (auto& f : OnTakeDamage) f();
  _forceToAttack = true;
  _currentHealth -= amount;
  if (_currentHealth <= 0) {
    _currentHealth = 0;
    // Comes before the transition so that the death time and frame are already set when the
    // listeners and DeadTick need them.
    SetDeathState(isBlow);
    CallTransition(EEnemyState::Dead);
  } else if (WakeUpAllZombiesOnHit) {
    if (IEnemyRun* run = EnemyRun::Get()) run->WakeUpAllZombies();
  }
  // Runs last, with the health already held at zero or above. On death this drops every remaining
  // threshold limb whose Health is not negative.
  if (_avatarFx) _avatarFx->SetNewHealth(_currentHealth);
}

void BaseEnemyController::SetDeathState(bool isBlow) {
  // Keeps the destroyed event and the run's death report to one per life; ResetState opens it
  // again.
  if (_deathEntered) return;
  _deathEntered = true;
  _currentHealth = 0;
  IEnemyRun* run = EnemyRun::Get();
  std::optional<EWeapon> weapon = run ? run->CurrentWeapon() : std::nullopt;
  core::BusEventManager<EventObjectDestroyed>::Publish(this,
                                                       EventObjectDestroyed(ZombieType, weapon, isBlow));
  _isAttacking = false;
  _deadTime = Now();
  if (run) run->OnZombieDeath(*this);
  if (_zCollider) _zCollider->SetTrigger(true);
  // With frame 100 and a wait of 3, IsWaitDeathFrame holds through frame 102.
  _deathFrame = engine::Time::frameCount + waitDeathFrames;
}

void BaseEnemyController::Raise(EEnemyDefect defect) {
  for (auto& f : OnDestroyed) f(defect);
}

void BaseEnemyController::RegularHit() { Raise(EEnemyDefect::RegularHit); }

void BaseEnemyController::ArmEffect(bool blowUp) {
  // Blown up or torn off: an arm goes either way; only the effect shown differs.
  if (!_avatarFx) return;
  if (AvatarFX::Blood)
    AvatarFX::Blood->PlayArmEffect(*_avatarFx, blowUp);
  else
    _avatarFx->ArmLimbOff();
}

bool BaseEnemyController::ApplyWeaponDamage(const WeaponHit& hit) {
  // Must come first: it passes the new health to the figure, which the hit effects below are
  // chosen by.
  TakeDamage(GetDamageMultiplier(hit.WeaponType) * hit.Damage, false);
  if (!IsDead() && !_isKicked) Hit();
  // Without a figure there is nothing to show, and OnDestroyed listeners are not called either.
  if (!_avatarFx) return IsDead();
  if (AvatarFX::Blood) {
    if (hit.Point)
      AvatarFX::Blood->SpawnHitFX(*_avatarFx, hit.Distance, *hit.Point);
    else
      AvatarFX::Blood->SpawnHitFX(*_avatarFx);
  }
  // A killing hit draws the weapon's death effect; a hit that leaves the enemy weak enough draws its limb
  // effect; any other hit is a plain one.
  EHitFx fx = EHitFx::CommonHit;
  // The draws are called only in the branch that needs them. A hit on an enemy that was already
  // dead costs no health but still draws a death effect. With HealthSaveArms 300, a survivor at
  // 299 draws a limb effect and one at 300 takes a plain hit.
  if (IsDead())
    fx = hit.DeadFx ? hit.DeadFx() : EHitFx::CommonHit;
  else if (_currentHealth < static_cast<float>(_avatarFx->HealthSaveArms))
    fx = hit.LimbFx ? hit.LimbFx() : EHitFx::CommonHit;
  switch (fx) {
    case EHitFx::BlowBody:
      BlowBody();
      Raise(EEnemyDefect::Body);
      break;
    case EHitFx::BlowHead:
      if (AvatarFX::Blood)
        AvatarFX::Blood->PlayBlowHead(*_avatarFx);
      else
        _avatarFx->SetLimbHeadOff();
      Raise(EEnemyDefect::Head);
      break;
    case EHitFx::BlowLimb:
    case EHitFx::OffLimb:
      ArmEffect(fx == EHitFx::BlowLimb);
      Raise(EEnemyDefect::Arm);
      break;
    case EHitFx::CommonHit:
      RegularHit();
      break;
    case EHitFx::None:
      break;
  }
  return IsDead();
}

namespace {
EHitFx FromWeapon(FXResult r) {
  switch (r) {
    case FXResult::OFF_LIMB:
      return EHitFx::OffLimb;
    case FXResult::BLOW_LIMB:
      return EHitFx::BlowLimb;
    case FXResult::BLOW_HEAD:
      return EHitFx::BlowHead;
    case FXResult::BLOW_BODY:
      return EHitFx::BlowBody;
    case FXResult::COMMON_HIT:
      return EHitFx::CommonHit;
  }
  // Reached only by a value outside the cases above; it then shows no limb effect and raises no
  // defect.
  return EHitFx::None;
}
}  // namespace

bool BaseEnemyController::ApplyWeaponDamage(const HitInfo& hitInfo) {
  WeaponHit hit;
  hit.Damage = hitInfo.Damage;
  hit.Point = hitInfo.Hit.point;
  hit.Distance = hitInfo.Distance;
  if (const WeaponParams* weapon = hitInfo.WeaponParams) {
    hit.WeaponType = weapon->WeaponType;
    // The lambdas keep only the pointer and are called before this method returns, so the weapon
    // has to live just as long as the call.
    hit.DeadFx = [weapon] { return FromWeapon(weapon->fxParams.CalcDeadFXResult()); };
    hit.LimbFx = [weapon] { return FromWeapon(weapon->fxParams.limbFX.CalcFXResult()); };
  }
  return ApplyWeaponDamage(hit);
}

bool BaseEnemyController::ApplyAbstractDamage(float damage) {
  // Skips the weapon multiplier, the flinch and the limb draws; listeners get a regular hit even
  // when the damage kills.
  TakeDamage(damage, false);
  RegularHit();
  return IsDead();
}

void BaseEnemyController::ApplyBlowDamage(float damage, bool playEffect) {
  // Spreads the blast from half to one and a half times: 100 becomes 50 to 150. Drawn before the
  // death check, so a dead enemy uses up a random number too.
  const float r = core::Rnd::Next(0.5f, 1.5f);
  if (_currentHealth <= 0 || IsDead()) return;
  TakeDamage(r * damage, true);
  if (IsDead()) {
    // Sent for every kill by a blast, even when no effect is to be played.
    core::BusEventManager<EventFatalityZombie>::Publish(this, EventFatalityZombie());
    if (!playEffect) return;
    switch (core::Rnd::Next(0, 3)) {
      case 0:
        BlowBody();
        Raise(EEnemyDefect::Body);
        break;
      case 1:
        // Two calls can take two arms, one blown up and one torn off, yet listeners get a single
        // Arm defect.
        ArmEffect(true);
        ArmEffect(false);
        Raise(EEnemyDefect::Arm);
        break;
      default:
        ArmEffect(false);
        Raise(EEnemyDefect::Arm);
        break;
    }
  } else if (playEffect) {
    // A survivor is asked for one torn-off arm each time, and by a random draw for a blown one
    // before it.
    if (core::Rnd::Next(0, 2) == 0) ArmEffect(true);
    ArmEffect(false);
    Raise(EEnemyDefect::Arm);
  }
}

}  // namespace game
