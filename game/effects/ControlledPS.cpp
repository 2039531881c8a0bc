#include "game/effects/ControlledPS.h"

#include "core/pool/ObjectPool.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/A.h"

namespace game {

engine::GameObject* ControlledPS::GetFromPool(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto* pool = A::EffectsPool.Get()) return pool->Get(core::TemplateRef(path));
  return engine::Templates::Instantiate(path);
}

void ControlledPS::OnEnable() {
  _enabledAt = engine::Time::time;
  _returning = false;
  // Played on the first frame: the pool hands the object out enabled, and the caller places it after
  // that; a burst played at once would leave from where the object was given back.
  _playPending = true;
}

void ControlledPS::PlayParticles() {
  _playPending = false;
  for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
    if (_everPlayed) ps->Stop(true);  // a new life: what is left of the last hit goes
    if (!ps->isPlaying()) ps->Play();
  }
  _everPlayed = true;
}

bool ControlledPS::IsAlive() const {
  for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false))
    if (ps->IsAlive()) return true;
  return false;
}

void ControlledPS::Update() {
  if (_playPending) {
    PlayParticles();
    return;
  }
  if (engine::Time::time - _enabledAt > secondsToPool || !IsAlive()) ReturnToPool();
}

void ControlledPS::ReturnToPool() {
  if (_returning) return;
  _returning = true;
  if (auto* pool = A::EffectsPool.Get())
    pool->ToPool(&gameObject());
  else
    engine::Destroy(&gameObject());
}

}  // namespace game
