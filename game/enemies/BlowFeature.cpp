/*
 * Turns an enemy's state changes into a blast. Awake looks up the sound source and the effect
 * object, and from then on OnEnterState does the work: damage through the run, then the sound,
 * then the burst of the body. Update deals no area damage itself; it hurts its own enemy heavily,
 * and the explosion follows only if that brings the enemy into BlowOnState. OnRestart clears the
 * count and hides the effect for the next life.
 */
#include "game/enemies/BlowFeature.h"

#include "core/utils/Extensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyLog.h"
#include "game/enemies/EnemyRun.h"
#include "game/sound/SoundExtension.h"

namespace game {

void BlowFeature::Describe(engine::meta::Members<BlowFeature>& m) {
  using T = BlowFeature;
  m.Field("BlowOnState", &T::BlowOnState);
  m.Field("PlayOnStates", &T::PlayOnStates);
  m.Field("BlowSelf", &T::BlowSelf);
  m.Field("BlowCameraEffect", &T::BlowCameraEffect);
  m.Field("EnemyDamage", &T::EnemyDamage);
  m.Field("EnemyRadius", &T::EnemyRadius);
  m.Field("PlayerDamage", &T::PlayerDamage);
  m.Field("PlayerRadius", &T::PlayerRadius);
  m.Field("IsAcid", &T::IsAcid);
  m.Field("BlowIfPlayerNear", &T::BlowIfPlayerNear);
  m.Field("DistanceAutoblow", &T::DistanceAutoblow);
  m.Field("_blowSource", &T::_blowSource).MayBeMissing();
  m.Field("BlowSound", &T::BlowSound).MayBeMissing();
  m.Field("_blowGo", &T::_blowGo).MayBeMissing();
}

void BlowFeature::Register() { engine::RegisterDescribedComponent<BlowFeature>("BlowFeature"); }

void BlowFeature::Awake() {
  EnemyFeatureBasedOnState::Awake();
  if (engine::GameObject* go = Child(_blowSource, "_blowSource")) {
    _source = engine::Handle<engine::AudioSource>(go->GetComponent<engine::AudioSource>());
    if (!_source && BlowSound)
      engine::Log::Error("BlowFeature on " + gameObject().name() + ": _blowSource has no audio source");
  }
  if (!_blowGo.empty()) {
    if (engine::GameObject* go = Child(_blowGo, "_blowGo")) _effect = engine::Handle<engine::GameObject>(go);
  }
  // Comes after the effect handle is set, so the effect starts hidden.
  OnRestart();
}

void BlowFeature::OnRestart() {
  _blows = 0;
  if (_effect) ShowEffect(*_effect, false);
}

void BlowFeature::OnEnterState(EEnemyState state) {
  // Tested before the BlowOnState filter, so the effect can also show in states that set off no
  // blast.
  if (_effect && Contains(PlayOnStates, state)) ShowEffect(*_effect, true);
  if (state != BlowOnState) return;
  ++_blows;
  engine::Log::Info(Who() + " blows up" + (IsAcid ? " in acid" : "") + ": " + EnemyLogNumber(EnemyDamage) +
                    " to enemies within " + EnemyLogNumber(EnemyRadius) + " m, " +
                    EnemyLogNumber(PlayerDamage) + " to the player within " + EnemyLogNumber(PlayerRadius) +
                    " m");
  // Without a run no area damage is dealt, but the sound and the body burst still go ahead.
  if (IEnemyRun* run = EnemyRun::Get())
    run->TakeBlowDamage(transform().position(), EnemyRadius, EnemyDamage, PlayerRadius, PlayerDamage,
                        BlowCameraEffect, IsAcid);
  if (_source) SoundExtension::Play(*_source, BlowSound);
  if (BlowSelf && _controller) _controller->BlowBody();
}

void BlowFeature::Update() {
  // The death check keeps the trigger from firing again each frame once the enemy is dead.
  if (!BlowIfPlayerNear || !_controller || _controller->IsDead()) return;
  IEnemyRun* run = EnemyRun::Get();
  if (!run || !run->PlayerExists()) return;
  if (!core::FastNear(run->PlayerPosition(), transform().position(), DistanceAutoblow)) return;
  engine::Log::Info(Who() + " is within " + EnemyLogNumber(DistanceAutoblow) + " m of the player and bursts");
  // The controller scales this by a random factor in [0.5, 1.5), giving from 2500 up to 7500.
  _controller->ApplyBlowDamage(5000, true);
}

}  // namespace game
