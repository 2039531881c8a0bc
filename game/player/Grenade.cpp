/*
 * Carries a grenade from launch through its blast to its removal. Start plays the launch sound and
 * begins the collider delay; after that a contact or a fall below zero height leads to Blow. The
 * _isDead flag, set at the top of Blow, lets only the first of these through and also stops the
 * delayed collider from waking on a spent grenade. The launcher reads the same flag through IsDead
 * to end its scripted flight.
 */
#include "game/player/Grenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/run/LevelController.h"
#include "game/sound/SoundExtension.h"

namespace game {

engine::GameObject* Grenade::Child(const std::string& name) const {
  if (name.empty()) return nullptr;
  engine::Transform* t = transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Grenade::PlayOn(const std::string& sourceName, std::optional<SoundEffect>& effect) {
  if (!effect) return;
  engine::GameObject* go = Child(sourceName);
  // A missing child, or one without an audio source, falls back to the source on the grenade
  // itself; with neither, the sound is skipped.
  engine::AudioSource* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) source = gameObject().GetComponent<engine::AudioSource>();
  if (source) SoundExtension::Play(*source, effect);
}

void Grenade::Start() {
  if (auto* c = gameObject().GetComponent<engine::BoxCollider>()) c->SetEnabled(false);
  StartRoutine(EnableColliderLater());
  PlayOn(LaunchSource, Launch);
  if (GoAway)
    if (auto* lc = A::LevelController.Get()) {
      engine::Log::Info("Go-away grenade: the zombies turn away");
      lc->GoAwayZombies();
    }
}

engine::Routine Grenade::EnableColliderLater() {
  co_await engine::WaitSeconds{kColliderDelay};
  // A grenade can blow during the delay by dropping below zero, and Blow has then already switched
  // the collider off for good.
  if (_isDead) co_return;
  if (auto* c = gameObject().GetComponent<engine::BoxCollider>()) c->SetEnabled(true);
}

void Grenade::Update() {
  // Works without the collider, so it also covers the time before the collider wakes.
  if (!_isDead && transform().position().y < 0) Blow();
}

void Grenade::OnCollisionEnter(const engine::Collision&) { Blow(); }

void Grenade::Blow() {
  if (_isDead) return;
  // Set before the damage call, so that a further Blow during it returns at once.
  _isDead = true;
  if (auto* body = Child(_barrelGo)) body->SetActive(false);
  if (auto* blow = Child(_blowGo)) blow->SetActive(true);
  if (auto* c = gameObject().GetComponent<engine::BoxCollider>()) c->SetEnabled(false);
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) {
    // Stops the spent body from falling on while its blast plays.
    rb->SetUseGravity(false);
    rb->SetKinematic(true);
  }
  PlayOn(ExplosionSource, Explosion);
  if (auto* lc = A::LevelController.Get()) {
    lc->IncreaseBlowing();
    lc->TakeBlowDamage(transform().position(), EnemyRadius, EnemyDamage, PlayerRadius, PlayerDamage, true,
                       false);
  }
  engine::Log::Info("Grenade " + gameObject().name() + " blew up");
  // The object is passed as a parameter, not captured: the lambda is gone after this statement,
  // while parameters live in the routine's own frame.
  StartRoutine([](engine::GameObject* go) -> engine::Routine {
    co_await engine::WaitSeconds{kRemoveAfterBlow};
    engine::Destroy(go);
  }(&gameObject()));
}

}  // namespace game
