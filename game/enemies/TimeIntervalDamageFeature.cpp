/*
 * Drives two things from the enemy's state: a timed damage pass in Update and a cloud effect
 * switched by OnEnterState. They share only the DamageOnStates list and _lastState, so damage can
 * start before the delayed cloud is visible, and it goes on without a cloud child. Awake finds the
 * optional children and then calls OnRestart, which resets the timer, the pass count and the cloud
 * for a new life.
 */
#include "game/enemies/TimeIntervalDamageFeature.h"

#include "core/utils/Extensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyLog.h"
#include "game/enemies/EnemyRun.h"
#include "game/sound/SoundExtension.h"

namespace game {

void TimeIntervalDamageFeature::Describe(engine::meta::Members<TimeIntervalDamageFeature>& m) {
  using T = TimeIntervalDamageFeature;
  m.Field("Radius", &T::Radius);
  m.Field("DamageOnStates", &T::DamageOnStates);
  m.Field("EnemyDamage", &T::EnemyDamage);
  m.Field("PlayerDamage", &T::PlayerDamage);
  m.Field("IntervalDamage", &T::IntervalDamage);
  m.Field("DelayTimeShowAcid", &T::DelayTimeShowAcid);
  m.Field("OptionalSoundEffect", &T::OptionalSoundEffect).MayBeMissing();
  m.Field("AudioSource", &T::AudioSource).MayBeMissing();
  m.Field("IsAcidDamage", &T::IsAcidDamage);
  m.Field("_acidGo", &T::_acidGo).MayBeMissing();
}

void TimeIntervalDamageFeature::Register() {
  engine::RegisterDescribedComponent<TimeIntervalDamageFeature>("TimeIntervalDamageFeature");
}

void TimeIntervalDamageFeature::Awake() {
  EnemyFeatureBasedOnState::Awake();
  if (OptionalSoundEffect) {
    if (engine::GameObject* go = Child(AudioSource, "AudioSource"))
      _source = engine::Handle<engine::AudioSource>(go->GetComponent<engine::AudioSource>());
  }
  if (!_acidGo.empty()) {
    if (engine::GameObject* go = Child(_acidGo, "_acidGo")) _cloud = engine::Handle<engine::GameObject>(go);
  }
  // Comes after the child lookups, because HideCloud can only hide a cloud that has already been
  // found.
  OnRestart();
}

void TimeIntervalDamageFeature::OnRestart() {
  // A time far in the past makes the first pass due at once instead of after one interval.
  _lastDamageTime = -1e9;
  _passes = 0;
  HideCloud();
}

bool TimeIntervalDamageFeature::CloudShown() const { return _cloud && _cloud->activeSelf(); }

void TimeIntervalDamageFeature::HideCloud() {
  if (_showRoutine) StopRoutine(_showRoutine);
  _showRoutine = 0;
  if (_cloud) ShowEffect(*_cloud, false);
}

engine::Routine TimeIntervalDamageFeature::ShowCloudLater(float delay) {
  co_await engine::WaitSeconds{delay};
  // The delay is over, so the id is cleared; OnEnterState starts a new delay only while it is 0.
  _showRoutine = 0;
  if (_cloud && Contains(DamageOnStates, _lastState)) {
    if (!_cloud->activeSelf())
      engine::Log::Info(Who() + "'s poison cloud spreads over " + EnemyLogNumber(Radius) + " m");
    ShowEffect(*_cloud, true);
  }
}

void TimeIntervalDamageFeature::OnEnterState(EEnemyState state) {
  if (!_cloud) return;
  if (Contains(DamageOnStates, state)) {
    // Moving between two listed states neither restarts a running delay nor touches a visible
    // cloud.
    if (!_cloud->activeSelf() && !_showRoutine)
      _showRoutine = StartRoutine(ShowCloudLater(DelayTimeShowAcid));
  } else {
    if (_cloud->activeSelf()) engine::Log::Info(Who() + "'s poison cloud clears");
    HideCloud();
  }
}

void TimeIntervalDamageFeature::Update() {
  IEnemyRun* run = EnemyRun::Get();
  if (!run || !run->RunInProgress() || run->Paused()) return;
  if (!Contains(DamageOnStates, _lastState)) return;
  const double now = engine::Time::timeSinceLevelLoad;
  // With an interval of 1 and a pass at 10.0, the next comes on the first frame later than 11.0.
  // Leaving the state does not reset the timer, so a quick return still waits out the rest.
  if (now - _lastDamageTime <= IntervalDamage) return;
  _lastDamageTime = now;
  ++_passes;
  if (_source) SoundExtension::Play(*_source, OptionalSoundEffect);
  const glm::vec3 at = transform().position();
  if (PlayerDamage > 0 && run->PlayerExists() && core::FastNear(run->PlayerPosition(), at, Radius)) {
    engine::Log::Info(Who() + "'s poison hurts the player for " + EnemyLogNumber(PlayerDamage) +
                      (IsAcidDamage ? " (gas)" : ""));
    run->DamagePlayer(PlayerDamage, IsAcidDamage);
  }
  if (EnemyDamage > 0) run->TakeAbstractDamage(at, Radius, EnemyDamage);
}

}  // namespace game
