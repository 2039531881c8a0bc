/*
 * Drives the player's body forward each physics step and infers from missing progress that a
 * shelter has stopped it. A stop pulls the wave front _zombieBackZ close and starts ZombieWave,
 * which creeps it forward, while BackZombieEat separately bites whenever the front is past the
 * player. Turn must run before Move in each step, since Move uses up the sideways movement; a turn
 * also ends the stop. The distance to the front sets State and DangerIndicator and reaches other
 * code through PlayerPosition.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "core/bus/BusEventManager.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/anim/Animation.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/events/EventShelterUsed.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPosition.h"

namespace game {

namespace {
float Now() { return static_cast<float>(engine::Time::timeSinceLevelLoad); }
}  // namespace

// Standing, a distance of 5 is Shelter, 3 is ShelterWarning and 0 is ShelterDamage; running, 0 is
// still Normal and only a front past the player does damage.
EShelterState PlayerMovement::StateFor(bool isStop, float d) {
  if (isStop) {
    if (d > PhaseWarning) return EShelterState::Shelter;
    if (d > 0) return EShelterState::ShelterWarning;
    return EShelterState::ShelterDamage;
  }
  return d < 0 ? EShelterState::ShelterDamage : EShelterState::Normal;
}

void PlayerMovement::Awake() {
  _body = gameObject().GetComponent<engine::Rigidbody>();
  DangerIndicator.Set(1.0f);
  _lastZ = transform().position().z;
  _lastZPusblished = _lastZ;
  // The first three story missions never start the bites, so the wave can catch up there without
  // hurting.
  if (!(Global::IsStoryMission() && Global::MissionIndex <= 3)) StartRoutine(BackZombieEat());
}

// Looked up on first use and tried again on later calls until found; callers must accept null.
engine::Animation* PlayerMovement::Bob() {
  if (!_bob && !moveAnimation.empty())
    if (auto* go = engine::GameObject::Find(moveAnimation)) _bob = go->GetComponent<engine::Animation>();
  return _bob.Get();
}

void PlayerMovement::CrossFade(const char* clip, float time) {
  if (auto* a = Bob()) a->CrossFade(clip, time);
}

void PlayerMovement::Turn(float x) {
  movement.x = strafeSpeed * x * engine::Time::fixedDeltaTime;
  if (std::abs(x) > 0.001f && _isStop) {
    _isStop = false;
    CrossFade("CameraRun", 2.0f);
    // Starts the 0.2 s grace in FixedUpdate, so the body has time to get moving before it can
    // count as stopped again.
    _lastTurnTime = Now();
  }
}

void PlayerMovement::FixedUpdate() {
  if (!Global::RunInProgress) return;
  const float step = engine::Time::fixedDeltaTime;
  const float now = Now();
  // The first step of a run only sets the starting state; _lastZ is taken afresh so that no
  // progress is measured from before the launch.
  if (_needLaunch) {
    CrossFade("CameraRun", 0.5f);
    _isStop = false;
    _lastTurnTime = now;
    _needLaunch = false;
    _lastZ = transform().position().z;
    return;
  }
  UpdatePauseState(Global::Pause);
  const float z = transform().position().z;
  const float total = core::TimeScaleManager::TotalScale();
  // Less than half a minigun step counts as blocked. At the default speed of 2 and a step of 0.02
  // s that is 0.02 units, against 0.12 for a normal running step.
  if (z - _lastZ < forwardSpeedWithMinigun * 0.5f * step && now - _lastTurnTime > 0.2f && !_isStop) {
    if (total > 0.98f) {
      _isStop = true;
      CrossFade("CameraIdle", 2.0f);
    }
    // The front is pulled up to at most WaveLen behind and never pushed back: at z 100 a front at
    // 50 jumps to 88, but one at 95 stays.
    _zombieBackZ = std::max(z - WaveLen, _zombieBackZ);
    // Only one wave may run, or the front would advance at double speed.
    if (_wave) StopRoutine(_wave);
    _wave = StartRoutine(ZombieWave());
  }
  const float d = z - _zombieBackZ;
  State.Set(static_cast<int>(StateFor(_isStop, d)));
  if (State.Get() != static_cast<int>(EShelterState::Normal)) {
    DangerIndicator.Set(std::clamp(d / WaveLen, 0.0f, 1.0f));
    // 0.85 of WaveLen is a distance of 10.2, so the player must have let the wave gain a little.
    // The 2 units since the last event keep one shelter from publishing repeatedly.
    if (DangerIndicator.Get() <= 0.85f && z - _lastZPusblished > 2.0f) {
      _lastZPusblished = z;
      core::BusEventManager<EventShelterUsed>::Publish(this, EventShelterUsed());
    }
  }
  if (total > 0.98f) _lastZ = z;
  movement.y = 0;
  movement.z = _isStop ? 0.0f : (_withMinigun ? forwardSpeedWithMinigun : forwardSpeed) * step;
  if (auto& pos = A::PlayerPosition) {
    pos->SetZ(z);
    pos->SetInShelter(State.Get() != static_cast<int>(EShelterState::Normal));
  }
  Move();
}

void PlayerMovement::Move() {
  if (core::TimeScaleManager::TotalScale() < 0.98f) movement.x = 0;
  const glm::vec3 target = transform().position() + movement;
  if (auto* body = _body.Get()) {
    // The body moves only as the run drives it: no rebound from a shelter carries it backwards.
    body->SetVelocity(glm::vec3(0.0f));
    body->MovePosition(target);
  } else {
    transform().SetPosition(target);
  }
  // Sideways input lasts one step; without this reset the player would keep drifting when Turn is
  // not called.
  movement.x = 0;
}

engine::Routine PlayerMovement::ZombieWave() {
  float elapsed = 0;
  // Advances one unit per second for 13 s. From 12 behind a standing player, the warning comes
  // after 9 s and the front reaches the player after 12 s.
  while (elapsed < 13.0f) {
    co_await engine::WaitFrame{};
    elapsed += engine::Time::deltaTime;
    _zombieBackZ += engine::Time::deltaTime;
  }
  // Clears the id so that the next stop does not try to stop a finished routine.
  _wave = 0;
}

engine::Routine PlayerMovement::BackZombieEat() {
  for (;;) {
    if (transform().position().z < _zombieBackZ)
      if (auto* h = gameObject().GetComponent<PlayerHealth>()) h->TakeDamage(10.0f, false);
    co_await engine::WaitSeconds{1.5f};
  }
}

void PlayerMovement::UpdatePauseState(bool pause) {
  // Acts only on a change, as FixedUpdate calls this every step and would otherwise restart the
  // clip each time.
  if (pause == _isPause) return;
  _isPause = pause;
  if (auto* a = Bob()) {
    if (pause)
      a->Stop();
    else
      a->Play(_isStop ? "CameraIdle" : "CameraRun");
  }
}

void PlayerMovement::OnDie() {
  // As a trigger the dead body no longer blocks anything.
  if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetTrigger(true);
  SetEnabled(false);
  if (auto* a = Bob()) a->Stop();
  KillCamera();
}

void PlayerMovement::KillCamera() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& t = cam->transform();
  engine::Tweens::Rotate(t, glm::vec3(320.0f, 0.0f, 340.0f), 2.0f);
  engine::Tweens::MoveY(t, 0.0f, 2.0f);
  engine::Tweens::MoveZ(t, transform().position().z + 1.0f, 2.0f);
}

}  // namespace game
