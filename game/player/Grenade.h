#pragma once
// A thrown explosive, on the grenade template. Its collider wakes 0.5 s after the throw; it blows up
// on its first contact or when it drops below the ground, once: the body hides, the blast shows, the
// run controller damages the area. A go-away grenade sends every zombie away when thrown.
#include <optional>
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class GameObject;
struct Collision;
}  // namespace engine

namespace game {

class Grenade final : public engine::Component {
 public:
  // Seconds after the throw before the collider is switched on.
  static constexpr float kColliderDelay = 0.5f;
  // Seconds a blown grenade stays before it is removed (its blast plays out meanwhile).
  static constexpr float kRemoveAfterBlow = 4.0f;

  // Template fields: the child objects of the body and the blast, and the children holding the
  // launch and explosion audio sources.
  std::string _barrelGo = "Body";
  std::string _blowGo = "Blow";
  float EnemyRadius = 6;
  float EnemyDamage = 400;
  float PlayerRadius = 3;
  float PlayerDamage = 20;
  std::optional<SoundEffect> Launch;
  std::optional<SoundEffect> Explosion;
  std::string LaunchSource = "LaunchSource";
  std::string ExplosionSource = "ExplosionSource";
  bool GoAway = false;

  bool IsDead() const { return _isDead; }
  void Blow();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  static void Describe(engine::meta::Members<Grenade>& m) {
    using T = Grenade;
    m.Field("_barrelGo", &T::_barrelGo);
    m.Field("_blowGo", &T::_blowGo);
    m.Field("EnemyRadius", &T::EnemyRadius);
    m.Field("EnemyDamage", &T::EnemyDamage);
    m.Field("PlayerRadius", &T::PlayerRadius);
    m.Field("PlayerDamage", &T::PlayerDamage);
    m.Field("Launch", &T::Launch).MayBeMissing();
    m.Field("Explosion", &T::Explosion).MayBeMissing();
    m.Field("LaunchSource", &T::LaunchSource);
    m.Field("ExplosionSource", &T::ExplosionSource);
    m.Field("GoAway", &T::GoAway);
  }

 private:
  engine::GameObject* Child(const std::string& name) const;
  void PlayOn(const std::string& sourceName, std::optional<SoundEffect>& effect);
  engine::Routine EnableColliderLater();
  bool _isDead = false;
};

}  // namespace game
