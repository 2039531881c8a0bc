#pragma once
// The root component of the player's object: ties movement, attack and health together, starts them
// when play begins, ends them on death and holds the recoil and blast shakes.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class Transform;
}

namespace game {

class IPlayerAttack;
class PlayerHealth;
class PlayerMovement;

class Player final : public engine::Component {
 public:
  // The player's current Z (the level, spawners and distance checks read it).
  static float curDistance();
  // The player's transform while a player exists, else null.
  static engine::Transform* PlayerTransform() { return _transform.Get(); }

  // Template fields: the camera object the recoil and blast shakes move (found by name).
  std::string shakeTarget = "CameraShake";
  // Played through the interface sounds when an ammunition box is collected.
  SoundClip collectBoxClip;

  // Movement on, then attack, then health.
  void Go();
  // Movement ends (the camera falls), attack stops.
  void OnDie();
  PlayerHealth* GetHealth() const { return _health.Get(); }
  PlayerMovement* GetMovement() const { return _movement.Get(); }
  // The attack component (null until the weapons are on the player).
  IPlayerAttack* GetAttack() const;
  // Reloads when the attack component is switched on (the reload button).
  void ReloadWeapon();
  void BigGunAnimate();
  void SmallGunAnimate();
  void BlowAnimate();
  int BlowCount() const { return _blows; }

  void Awake() override;
  void OnDestroy() override;
  // Ammunition and weapon boxes the player runs into (handed to the attack).
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::meta::Members<Player>& m) {
    m.Field("shakeTarget", &Player::shakeTarget);
    m.Field("collectBoxClip", &Player::collectBoxClip).MayBeMissing();
  }

 private:
  void Shake(float duration, float strength);
  static inline engine::Handle<engine::Transform> _transform;
  engine::Handle<PlayerHealth> _health;
  engine::Handle<PlayerMovement> _movement;
  engine::Handle<engine::Component> _attack;
  int _blows = 0;
};

}  // namespace game
