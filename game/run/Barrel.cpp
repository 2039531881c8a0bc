/*
 * Runs a barrel's life from enabling to explosion. OnEnable restores health and visuals and
 * registers the barrel with the level controller; OnDisable removes it. Weapon damage wears health
 * down until Explode, while blast damage calls Explode directly. Explode swaps the visuals, plays
 * sounds, counts towards the car alarm, publishes the destruction event and finally asks the
 * controller to damage the surroundings.
 */
#include "game/run/Barrel.h"

#include <optional>

#include "core/bus/BusEventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Extensions.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/player/Player.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/LevelController.h"
#include "game/sound/SoundExtension.h"

namespace game {

void Barrel::Awake() {
  _sqrRadiusPlayer = PlayerRadius * PlayerRadius;
  _currentHealth = StartHealth;
}

engine::GameObject* Barrel::Child(const std::string& name) const {
  if (name.empty()) return nullptr;
  engine::Transform* t = transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Barrel::OnEnable() {
  _isDead = false;
  _currentHealth = StartHealth;
  _sqrRadiusPlayer = PlayerRadius * PlayerRadius;
  if (auto* body = Child(_barrelGo)) body->SetActive(true);
  if (auto* blow = Child(_blowGo)) blow->SetActive(false);
  if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(true);
  Register(true);
}

void Barrel::OnDisable() { Register(false); }

// The flag pairs each registration with one removal, so repeated calls are harmless. It is cleared
// even when the controller has already gone, letting the next enable register again.
void Barrel::Register(bool on) {
  auto* lc = A::LevelController.Get();
  if (on && lc && !_registered) {
    lc->OnSpawnZombie(*this);
    _registered = true;
  } else if (!on && _registered) {
    if (lc) lc->OnRemoveZombie(*this);
    _registered = false;
  }
}

void Barrel::Update() {
  if (auto* p = A::Player.Get()) {
    const glm::vec3 d = p->transform().position() - transform().position();
    // Height is ignored and the distance stays squared to match _sqrRadiusPlayer. With radius 3, a
    // player 2 across and 2 ahead gives 8 against 9, which counts as inside.
    _distToPlayerSqr = d.x * d.x + d.z * d.z;
  }
}

glm::vec3 Barrel::GetFirePoint() const { return transform().position() + glm::vec3(0, 1, 0); }

float Barrel::GetMultiplierPriority() const { return _distToPlayerSqr > _sqrRadiusPlayer ? 5.0f : 0.1f; }

bool Barrel::ApplyWeaponDamage(const HitInfo& hitInfo) {
  ApplyAbstractDamage(hitInfo.Damage);
  return false;
}

bool Barrel::ApplyAbstractDamage(float damage) {
  if (_isDead) return false;
  // From 30 health, hits of 12 leave 18, then 6, then -6, so the third one explodes it.
  _currentHealth -= damage;
  // Any hit blows a barrel in the first story mission.
  if (_currentHealth <= 0 || Global::IsFirstStoryMission()) Explode();
  return false;
}

// The amount is ignored: one blast of any strength sets the barrel off.
void Barrel::ApplyBlowDamage(float, bool) { Explode(); }

bool Barrel::CountBlowForAlarm() {
  // Starting from 2, the first explosion leaves 1 and the second reaches 0 and is due. The restart
  // then picks 5, 6 or 7. The count is shared and also restarts outside the city, where no alarm
  // sounds.
  if (--_blowsToAlarm > 0) return false;
  _blowsToAlarm = engine::Random::Range(5, 8);
  return true;
}

void Barrel::Explode() {
  if (_isDead) return;
  // Must be set before the blast damage goes out below: a chained barrel may hit this one again,
  // and the check above then ends the recursion.
  _isDead = true;
  _currentHealth = 0;
  ++exploded;
  if (auto* body = Child(_barrelGo)) body->SetActive(false);
  if (auto* blow = Child(_blowGo)) blow->SetActive(true);
  if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    if (blowSound)
      SoundExtension::Play(*source, blowSound);
    else
      source->Play();
  }
  if (CountBlowForAlarm()) {
    auto* env = A::EnviromentSwitcher.Get();
    if (env && GetPlace(env->CurrentPlace()) == EPlace::City) {
      ++alarms;
      engine::GameObject* alarm = Child(_autoAlaram);
      engine::AudioSource* source = alarm ? alarm->GetComponent<engine::AudioSource>() : nullptr;
      if (source)
        SoundExtension::Play(*source, alarmSoundCity);
      else
        engine::Log::Warning("Barrel " + gameObject().name() + " has no alarm source \"" + _autoAlaram +
                             "\"");
      engine::Log::Info("Car alarm set off by " + gameObject().name());
    }
  }
  // The mission judge counts zombies only; the barrel goes out as a blown field object all the same.
  core::BusEventManager<EventObjectDestroyed>::Publish(
      this, EventObjectDestroyed(EFieldObject::Barrel, std::nullopt, true));
  if (auto* lc = A::LevelController.Get()) {
    lc->IncreaseBlowing();
    lc->TakeBlowDamage(transform().position(), EnemyRadius, EnemyDamage, PlayerRadius, PlayerDamage, true,
                       false);
  }
}

}  // namespace game
