/*
 * Finds the player's parts in Awake and passes the run's events on to them. Movement stays off
 * until Go, which starts movement, attack and health in turn; OnDie stops movement, attack and
 * targeting. The parts are held by handles and tested at each use, so a missing one is skipped.
 * The transform handle is static, which lets other code ask for the player's position without
 * having the player.
 */
#include "game/player/Player.h"

#include "core/pool/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/A.h"
#include "game/player/IPlayerAttack.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTargeting.h"

namespace game {

float Player::curDistance() {
  auto* t = _transform.Get();
  // Answers 0 while no player exists.
  return t ? t->position().z : 0.0f;
}

void Player::Awake() {
  _transform = &transform();
  _health = gameObject().GetComponent<PlayerHealth>();
  _movement = gameObject().GetComponent<PlayerMovement>();
  // The attack is found by its interface but kept as a component, because the handle and
  // SetEnabled need one; GetAttack casts it back.
  for (auto& c : gameObject().components())
    if (dynamic_cast<IPlayerAttack*>(c.get())) _attack = c.get();
  if (auto* m = _movement.Get()) m->SetEnabled(false);
}

void Player::OnDestroy() {
  // Only the player that currently owns the static handle clears it, so a newer player's handle
  // survives.
  if (_transform.Get() == &transform()) _transform.Reset();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  auto* attack = dynamic_cast<PlayerAttack*>(_attack.Get());
  // Objects that the attack does not recognise as boxes stay in the street.
  if (!attack || !attack->OnPickUp(other.gameObject().name())) return;
  // A box is taken once: it leaves the street (back to the run's pool), outside the physics callback.
  engine::GameObject& box = other.gameObject();
  if (auto* pool = A::CommonPool.Get())
    pool->ToPool(&box, 0.0f);
  else
    engine::Destroy(&box);
}

IPlayerAttack* Player::GetAttack() const { return dynamic_cast<IPlayerAttack*>(_attack.Get()); }

void Player::Go() {
  if (auto* m = _movement.Get()) m->SetEnabled(true);
  if (auto* a = GetAttack()) a->Go();
  if (auto* h = _health.Get()) h->Go();
}

void Player::OnDie() {
  if (auto* m = _movement.Get()) m->OnDie();
  if (auto* a = _attack.Get()) a->SetEnabled(false);
  if (auto* t = gameObject().GetComponent<PlayerTargeting>()) {
    t->OnPlayerDie();
    t->SetEnabled(false);
  }
}

void Player::ReloadWeapon() {
  auto* a = _attack.Get();
  // OnDie disables the attack, so a reload asked for after death does nothing.
  if (a && a->enabled()) GetAttack()->Reload();
}

void Player::Shake(float duration, float strength) {
  engine::GameObject* target = engine::GameObject::Find(shakeTarget);
  if (!target) return;
  // A shake still running is ended and its leftover offset zeroed; otherwise rapid shots would
  // start from a displaced camera and let it drift.
  engine::Tweens::Kill(&target->transform());
  target->transform().SetLocalPosition(glm::vec3(0.0f));
  engine::Tweens::ShakePosition(target->transform(), duration, glm::vec3(strength));
}

void Player::BigGunAnimate() { Shake(0.25f, 0.08f); }
void Player::SmallGunAnimate() { Shake(0.12f, 0.03f); }
void Player::BlowAnimate() {
  ++_blows;
  Shake(0.6f, 0.35f);
}

}  // namespace game
