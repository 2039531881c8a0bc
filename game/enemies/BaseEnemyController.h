#pragma once
// The brain of every zombie: one component on each enemy template, the kind stored in ZombieType, the
// kinds differing only by their design values. A state machine of the core library (Wait, Idle, WakeUp,
// Move, Attack, Hit, Dead) advanced every physics step; the appearance view plays the states and calls
// back at animation moments (end of wake-up, end of flinch, the hit moment of an attack).
//
// Life: every time it becomes enabled (out of a pool or a block) it resets to Wait with full health and a
// fresh random speed, and registers with the run; when disabled it unregisters. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/fsm/FSM.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/data/EFieldObject.h"
#include "game/data/EWeaponType.h"
#include "game/enemies/EEnemyState.h"
#include "game/enemies/WeaponHit.h"
#include "game/run/IFieldObject.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class AvatarFX;
class IEnemyRun;

struct WeaponMultiplayerDamage {
  EWeaponType WeaponType = EWeaponType::Pistol;
  float MultiplayerDamage = 1;
  static void Describe(engine::meta::Members<WeaponMultiplayerDamage>& m) {
    m.Field("WeaponType", &WeaponMultiplayerDamage::WeaponType);
    m.Field("MultiplayerDamage", &WeaponMultiplayerDamage::MultiplayerDamage);
  }
};

struct StateToMetersPriority {
  EEnemyState State = EEnemyState::Wait;
  float Multiplier = 1;
  static void Describe(engine::meta::Members<StateToMetersPriority>& m) {
    m.Field("State", &StateToMetersPriority::State);
    m.Field("Multiplier", &StateToMetersPriority::Multiplier);
  }
};

class BaseEnemyController : public engine::Component, public IFieldObject, public IEnemyControl {
 public:
  BaseEnemyController();
  ~BaseEnemyController() override;

  // --- Design values (the template's fields) ---
  EFieldObject ZombieType = EFieldObject::Man;
  float Health = 100;
  int AttackDamage = 10;
  float TargetHeight = 1.5f;
  std::vector<WeaponMultiplayerDamage> WeaponToMultiplayerDamage;
  std::vector<StateToMetersPriority> TargetMultiplier;
  float ActivateDistance = 1;
  float MoveDistance = 1;
  float MoveDistanceZMultiplier = 1;
  float StartAttackingDistance = 1;
  float HitDistance = 1;
  std::vector<float> BaseMoveSpeeds;
  std::optional<int> OverridedMoveAnimIndex;  // 1-based
  float SmartTargetPrognose = 0.5f;
  bool AllowAggressiveMode = true;
  float AgressiveSpeedMultiplayer = 1.5f;
  bool WakeUpAllZombiesOnHit = false;

  // Tuning values.
  static constexpr float damageOnDamaged = 0.05f;
  static constexpr float _attackPeriodSeconds = 3.0f;
  static constexpr int waitDeathFrames = 4;
  static constexpr float timeOnDamaged = 0.5f;

  static void Describe(engine::meta::Members<BaseEnemyController>& m);

  // --- The field-object face (targeting, explosions, area damage) ---
  EFieldObject FieldObjectType() const override { return ZombieType; }
  bool IsDead() const override { return _state == EEnemyState::Dead; }
  bool IsActive() const override { return _state != EEnemyState::Wait; }
  bool IsWaitDeathFrame() const override;
  float GetHealth() const override { return _currentHealth; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override;
  float GetDamageMultiplier(EWeaponType weaponType) const override;
  float GetMultiplierPriority() const override;
  float GetDangerScore() const override;
  // A weapon hit: the kind's factor for the weapon type, a flinch, the dismemberment effect. True when
  // the enemy is dead after it (with or without a hit-effects component).
  bool ApplyWeaponDamage(const WeaponHit& hit);
  // The same for a shot of the player's weapon: its type and its dismemberment chances.
  bool ApplyWeaponDamage(const HitInfo& hitInfo) override;
  // Damage without a hit point (gas, burning, area damage); no flinch. True when dead after it.
  bool ApplyAbstractDamage(float damage) override;
  // Explosion damage, scaled by a random factor in [0.5, 1.5) (always drawn).
  void ApplyBlowDamage(float damage, bool playEffect) override;

  // --- Operations ---
  EEnemyState State() const { return _state; }
  float CurrentHealth() const { return _currentHealth; }
  // Tries the machine transition to `state`; on success records it and raises OnEnterState.
  bool CallTransition(EEnemyState state);
  void TakeDamage(float amount, bool isBlow);
  // With chance 79 in 100 the enemy stops hunting the player (and still wakes).
  void GoAway() override;
  // Wake up at the next look around, whatever the distance.
  void WakeUpImmediate() { _forceToAttack = true; }
  void SetForceToAttack() override { WakeUpImmediate(); }
  // The hit moment of an attack (the view's animation event): true when the player was bitten.
  bool TryDamageToPlayer();
  // Animation moments and features.
  virtual void HitEnded();
  void WakeUpEnd() { CallTransition(EEnemyState::Move); }
  void MoveEndEnded() { CallTransition(EEnemyState::MoveSpecial); }
  void Hit();
  void ToIdle();
  void Disable() { SetPhysics(false); }
  void BlowBody();
  void SetCustomDistancePriority(float priority) { _customDistancePriority = priority; }
  void SetPhysics(bool on);
  // Back to Wait with full health and a fresh random speed (when enabled, at first start, at the start of
  // play).
  void ResetState() override;

  // --- Read-outs (tests, debug line, features) ---
  float MoveSpeed() const { return _moveSpeed; }
  float FinalMoveDistance() const { return _finalMoveDistance; }
  float DistToPlayerSqr() const { return _distToPlayerSqr; }
  glm::vec3 TargetPoint() const { return _targetPoint; }
  bool ForceToAttack() const { return _forceToAttack; }
  bool IsGoingAway() const { return _goAway; }
  bool IsAttacking() const { return _isAttacking; }
  bool IsKicked() const { return _isKicked; }
  // The hurt window (0.5 s after any damage) is open.
  bool OnDamaged() const;
  int MoveAnimIndex() const { return _moveAnimIndex; }
  AvatarFX* Avatar() const { return _avatarFx; }
  core::FSM<>& Machine() { return _fsm; }

  // --- Callbacks for the view and features (subscribers live as long as the enemy) ---
  std::vector<std::function<void(EEnemyState)>> OnEnterState;
  std::vector<std::function<void()>> OnTakeDamage;
  std::vector<std::function<void(EEnemyDefect)>> OnDestroyed;
  std::vector<std::function<void(int moveAnimIndex, float commonSpeed, float moveSpeed)>> OnRestartController;
  std::vector<std::function<void(EEnemyState, std::optional<int>)>> NonRandomAnimIndex;

  // --- Engine hooks ---
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool ReceiveMessage(const std::string& name, const std::string& argument) override;

 protected:
  // Steps subclasses may replace.
  virtual void InitFSM();
  virtual void WaitTick();
  virtual void IdleTick();
  virtual void MoveTick();
  virtual void AttackTick();
  virtual void HitTick();
  virtual void DeadTick();
  virtual bool CheckToAttack();
  virtual EEnemyState StateAfterAttack() { return EEnemyState::Move; }
  // Turns the body toward the target point by at most 50 degrees per second.
  void TurnToTarget();
  // Walks toward the target point at `speed` metres per second.
  void StepToTarget(float speed);
  // Walks along `direction` (normalised here) at `speed` metres per second.
  void StepAlong(const glm::vec3& direction, float speed);
  // Starts the attack sequence (replacing one under way).
  void StartAttackSequence();
  void UpdateDistances(IEnemyRun& run);
  void SetDeathState(bool isBlow);
  engine::Routine AttackSequence();
  void Raise(EEnemyDefect defect);
  void RegularHit();
  void ArmEffect(bool blowUp);

  core::FSM<> _fsm;
  EEnemyState _state = EEnemyState::Wait;
  float _currentHealth = 100;
  float _moveSpeed = 0;
  float _finalMoveDistance = 0;
  float _activateDistSqr = 1, _attackDistanceSqr = 1, _hitDistanceSqr = 1;
  float _distToPlayerSqr = 1e12f;
  glm::vec3 _targetPoint{0.0f};
  glm::vec3 _targetPointDelta{0.0f};
  bool _forceToAttack = false;
  bool _goAway = false;
  bool _isAttacking = false;
  bool _isKicked = false;
  double _onDamagedUntil = -1;  // the hurt window closes at this time since scene load
  double _lastAttackTime = -1e9;
  double _deadTime = 0;
  int64_t _deathFrame = 0;
  bool _deathEntered = false;
  int _moveAnimIndex = 0;
  std::optional<float> _customDistancePriority;
  bool _registered = false;
  engine::RoutineId _attackRoutine = 0;

  AvatarFX* _avatarFx = nullptr;
  engine::Rigidbody* _body = nullptr;
  engine::Collider* _zCollider = nullptr;
};

// The plain kind with no additions.
class SimpleEnemyController final : public BaseEnemyController {
 public:
  static void Describe(engine::meta::Members<SimpleEnemyController>& m) { m.Base<BaseEnemyController>(); }
  std::string TypeName() const override { return "SimpleEnemyController"; }
  // Registers "SimpleEnemyController" for templates.
  static void Register();
};

}  // namespace game
