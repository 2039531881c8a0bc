/*
 * Gives the benchmarks a target that stays in play however often it is hit: it reports itself
 * alive and active whatever its health, with neutral weights of 1. Weapon hits are passed on to
 * the abstract damage path using only their damage value, while blows act on health directly.
 * Nothing clamps health or reacts to it.
 */
#pragma once
// A field object for the run benchmarks: registers with the run controller while enabled and only
// takes damage.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"

namespace benchrun {

using namespace game;

// A field object that only takes damage.
class BenchField final : public engine::Component, public IFieldObject {
 public:
  float health = 1e9f;
  void OnEnable() override {
    // If no controller is set at this moment, the object stays out of the list until it is next
    // enabled, so create the controller first.
    if (auto* lc = A::LevelController.Get()) lc->OnSpawnZombie(*this);
  }
  void OnDisable() override {
    if (auto* lc = A::LevelController.Get()) lc->OnRemoveZombie(*this);
  }
  EFieldObject FieldObjectType() const override { return EFieldObject::Man; }
  bool IsDead() const override { return false; }
  bool ApplyWeaponDamage(const HitInfo& h) override { return ApplyAbstractDamage(h.Damage); }
  bool ApplyAbstractDamage(float d) override {
    health -= d;
    return false;
  }
  void ApplyBlowDamage(float d, bool) override { health -= d; }
  float GetHealth() const override { return health; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override { return transform().position(); }
  bool IsWaitDeathFrame() const override { return false; }
  bool IsActive() const override { return true; }
  float GetMultiplierPriority() const override { return 1; }
  float GetDangerScore() const override { return 1; }
  float GetDamageMultiplier(EWeaponType) const override { return 1; }
};

}  // namespace benchrun
