#pragma once
// An explosive barrel on the street: a field object that weapons and blasts damage. At zero health
// (or at any hit in the first story mission) it blows up: the body hides, the blast shows, its own
// sound plays, the run controller damages everything around (other barrels follow in a chain), and
// every few explosions a car alarm goes off in the city. Resets each time it is enabled.
#include <optional>
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/run/IFieldObject.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Barrel final : public engine::Component, public IFieldObject {
 public:
  // Explosions left until the next car alarm; shared by every barrel for the whole program run.
  static inline int _blowsToAlarm = 2;
  // Barrels blown up since the run began (the run report).
  static inline long long exploded = 0;
  // Car alarms set off since the run began.
  static inline long long alarms = 0;

  // Template fields: the child objects holding the alarm's audio source, the intact body and the blast.
  std::string _autoAlaram = "Alarm";
  std::string _barrelGo = "Body";
  std::string _blowGo = "Blow";
  std::optional<SoundEffect> alarmSoundCity;
  // The blast's sound on the barrel's own audio source (its clip plays when this is unset).
  std::optional<SoundEffect> blowSound;
  float StartHealth = 30;
  float EnemyRadius = 4;
  float EnemyDamage = 300;
  float PlayerRadius = 3;
  float PlayerDamage = 15;

  EFieldObject FieldObjectType() const override { return EFieldObject::Barrel; }
  bool IsDead() const override { return _isDead; }
  bool ApplyWeaponDamage(const HitInfo& hitInfo) override;
  bool ApplyAbstractDamage(float damage) override;
  void ApplyBlowDamage(float damage, bool playEffect) override;
  float GetHealth() const override { return _currentHealth; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override;
  bool IsWaitDeathFrame() const override { return false; }
  bool IsActive() const override { return !_isDead; }
  // 5 while the player stands outside PlayerRadius, 0.1 inside it (targeting keeps away from it).
  float GetMultiplierPriority() const override;
  float GetDangerScore() const override { return 0; }
  float GetDamageMultiplier(EWeaponType) const override { return 1; }

  // Blows the barrel up (once).
  void Explode();
  // The alarm counter after one explosion: true when the alarm is due now (the counter restarts in
  // [5, 8) from the engine's generator).
  static bool CountBlowForAlarm();
  float DistToPlayerSqr() const { return _distToPlayerSqr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(engine::meta::Members<Barrel>& m) {
    using T = Barrel;
    m.Field("_autoAlaram", &T::_autoAlaram);
    m.Field("_barrelGo", &T::_barrelGo);
    m.Field("_blowGo", &T::_blowGo);
    m.Field("alarmSoundCity", &T::alarmSoundCity).MayBeMissing();
    m.Field("blowSound", &T::blowSound).MayBeMissing();
    m.Field("StartHealth", &T::StartHealth);
    m.Field("EnemyRadius", &T::EnemyRadius);
    m.Field("EnemyDamage", &T::EnemyDamage);
    m.Field("PlayerRadius", &T::PlayerRadius);
    m.Field("PlayerDamage", &T::PlayerDamage);
  }

 private:
  void Register(bool on);
  engine::GameObject* Child(const std::string& name) const;
  float _currentHealth = 30;
  bool _isDead = false;
  bool _registered = false;
  float _sqrRadiusPlayer = 9;
  float _distToPlayerSqr = 1e9f;
};

}  // namespace game
