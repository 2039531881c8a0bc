#pragma once
// The jumper: leaps at the player through the air instead of walking into attack range. Rising along its
// height and speed curves for FallingAfterJumpTime seconds, then falling with growing speed; a landing
// within reach of the player hurts him once, after which it walks off sideways and back and never jumps
// again in this life. It has no wake-up and no flinch; a jumper killed in the air drops to the ground.
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "game/enemies/BaseEnemyController.h"

namespace game {

class EnemyWithJumpController final : public BaseEnemyController {
 public:
  bool UseMoveState = true;                 // it also walks; otherwise it only waits, jumps and falls
  float JumpDistance = 20;                  // horizontal distance to the player at which it jumps
  float JumpSpeed = 20;                     // forward speed factor while rising
  engine::AnimationCurve TimeMoveToHeight;  // height factor over seconds since the jump started
  engine::AnimationCurve TimeMoveToSpeed;   // speed factor over seconds since the jump started
  float FallingAfterJumpTime = 0.5f;        // seconds of rising before the fall begins
  float JumpHeight = 1;                     // height scale of the jump

  static void Describe(engine::meta::Members<EnemyWithJumpController>& m);
  std::string TypeName() const override { return "EnemyWithJumpController"; }
  static void Register();

  void Awake() override;
  void ResetState() override;

  // Read-outs (tests, debug).
  bool JumpDone() const { return _jumpDone; }
  double StartJumpTime() const { return _startJumpTime; }
  double StartFallingTime() const { return _startFallingTime; }
  // Attack waits started in this life.
  int AttackWaits() const { return _attackWaits; }

 protected:
  void InitFSM() override;
  void IdleTick() override;
  void MoveTick() override;
  bool CheckToAttack() override;

 private:
  bool CheckToJump();
  void JumpTick();
  void Rise(float elapsed);
  void StartFalling();
  void FallStep();
  void OnDeath();
  float Height() const;
  void SetPosition(const glm::vec3& p);

  float _jumpDistanceSqr = 400;
  double _startJumpTime = -1;
  double _startFallingTime = -1;
  glm::vec3 _storedDelta{0.0f};
  bool _jumpDone = false;
  float _prevY = 0;
  int _attackWaits = 0;
};

}  // namespace game
