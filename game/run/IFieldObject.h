#pragma once
// Anything on the street that can be targeted, damaged and counted: enemies and barrels. Field
// objects register with the run controller when their component is enabled and unregister when it
// is disabled or destroyed.
#include <glm/vec3.hpp>

#include "game/data/EFieldObject.h"
#include "game/data/EWeaponType.h"
#include "game/run/HitInfo.h"

namespace engine {
class Transform;
}

namespace game {

class IFieldObject {
 public:
  virtual ~IFieldObject() = default;
  virtual EFieldObject FieldObjectType() const = 0;
  virtual bool IsDead() const = 0;
  // A weapon hit; true when the object is dead after it.
  virtual bool ApplyWeaponDamage(const HitInfo& hitInfo) = 0;
  // Damage without a hit point (gas, burning, area damage); true when dead after it.
  virtual bool ApplyAbstractDamage(float damage) = 0;
  // Explosion damage; `playEffect` allows the dismemberment effects.
  virtual void ApplyBlowDamage(float damage, bool playEffect) = 0;
  virtual float GetHealth() const = 0;
  virtual engine::Transform& GetTransform() = 0;
  // The point weapons aim at.
  virtual glm::vec3 GetFirePoint() const = 0;
  // Died a few frames ago at most: still a target for those frames.
  virtual bool IsWaitDeathFrame() const = 0;
  // Takes part in the fight (not asleep, not exploded).
  virtual bool IsActive() const = 0;
  virtual float GetMultiplierPriority() const = 0;
  virtual float GetDangerScore() const = 0;
  // Factor on damage from a weapon of that type (1 when none is set).
  virtual float GetDamageMultiplier(EWeaponType weapon) const = 0;
};

// What the run controller asks of the enemies among the field objects (the enemy controller
// implements it next to IFieldObject).
class IEnemyControl {
 public:
  virtual ~IEnemyControl() = default;
  // Back to a clean waiting state with a fresh random speed (at the start of play).
  virtual void ResetState() = 0;
  // Sleeping enemies wake when they next look around.
  virtual void SetForceToAttack() = 0;
  // Stops aiming at the player, with the enemy's own chance.
  virtual void GoAway() = 0;
};

}  // namespace game
