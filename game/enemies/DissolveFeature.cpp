/*
 * Drives one visibility value that sets both how the body looks and whether it can be targeted.
 * Each Update first derives the priority from the value left by the previous frame, then moves the
 * value along the idle curve or, once damage has been taken, along the hurt curve. All changes go
 * through SetDissolve, which clamps them.
 */
#include "game/enemies/DissolveFeature.h"

#include <algorithm>
#include <cmath>

#include "core/timing/Rnd.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/art/Dissolver.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyRun.h"

namespace game {

namespace {
double Now() { return engine::Time::timeSinceLevelLoad; }
}  // namespace

void DissolveFeature::Register() { engine::RegisterDescribedComponent<DissolveFeature>("DissolveFeature"); }

void DissolveFeature::Awake() {
  EnemyFeatureBasedOnState::Awake();
  if (_controller) {
    _controller->OnTakeDamage.push_back([this] {
      // Only the first hit of a life starts the clock; later hits must not rewind the curve.
      if (!_startDissolveTime) {
        _startDissolveTime = Now();
        engine::Log::Info(Who() + " is hit and comes into sight");
      }
    });
  }
  _randomTimeOffset = static_cast<float>(core::Rnd::Next(0, 20));
  _randomTimeScale = core::Rnd::Next(0.5f, 2.0f);
  _randomDissolveMultiplier = core::Rnd::Next(0.5f, 2.0f);
}

void DissolveFeature::Start() {
  if (engine::GameObject* go = Child(DissolveObject, "DissolveObject")) _dissolver = &Dissolver::Of(*go);
  // Values set before the dissolver was found were only stored, so the current one is applied
  // here.
  SetDissolve(_dissolve);
}

void DissolveFeature::OnEnable() { OnRestart(); }

void DissolveFeature::OnRestart() {
  _startDissolveTime.reset();
  _targetable = true;
  SetDissolve(DissolveCurve.Evaluate(0));
}

float DissolveFeature::PriorityFor(float dissolve, float dx, float dz) {
  // At 13 m along Z a value of 0.3 gives -100000, while at 10 m it gives 1.
  if (dz > 12) return dissolve > 0.4f ? 1.0f : -100000.0f;
  return dissolve > 0.15f || (dx < 2 && dz < 6) ? 1.0f : 0.0f;
}

void DissolveFeature::Update() {
  IEnemyRun* run = EnemyRun::Get();
  if (!run || !run->PlayerExists()) {
    SetDissolve(static_cast<float>(std::fmod(Now(), 1.0)));
    return;
  }
  const glm::vec3 player = run->PlayerPosition();
  const glm::vec3 own = transform().position();
  const float priority = PriorityFor(_dissolve, std::abs(player.x - own.x), std::abs(player.z - own.z));
  if (_controller) {
    _controller->SetCustomDistancePriority(priority);
    const bool targetable = priority > 0;
    if (targetable != _targetable && _controller->IsActive() && !_controller->IsDead())
      engine::Log::Info(Who() + (targetable ? " shows herself" : " fades out of sight"));
    _targetable = targetable;
  }
  if (_startDissolveTime) {
    // From 0.64 on the value is frozen until the restart, so a hurt enemy stays visible.
    if (_dissolve >= 0.64f) return;
    SetDissolve(std::max(_dissolve, DissolveCurve.Evaluate(static_cast<float>(Now() - *_startDissolveTime))));
  } else {
    const float t = static_cast<float>((Now() + _randomTimeOffset) * _randomTimeScale);
    // The product can exceed 1, for example 0.8 * 2 = 1.6, which SetDissolve cuts to 1.
    SetDissolve(IdleCurve.Evaluate(t) * _randomDissolveMultiplier);
  }
}

void DissolveFeature::SetDissolve(float value) {
  _dissolve = std::clamp(value, 0.0f, 1.0f);
  // The dissolver burns away: 0 whole, 1 gone.
  if (_dissolver) _dissolver->SetValue(1.0f - _dissolve);
}

}  // namespace game
