/*
 * Builds the parts of a run scene that tests put together inside a HeadlessWorld builder, and
 * resets the static state those parts leave behind. The Add functions create an object in the
 * given scene and return a plain pointer, which is good only as long as that world lives. A
 * LevelController should be added before any FakeField, because a field reports itself to the
 * controller at the moment it is enabled. ResetRunStatics belongs around each test, not between
 * the steps of one.
 */
#pragma once
// Run-scene pieces for tests: a headless world with a player (body, movement, health), a run
// controller and pools, and a field-object double that records what it is asked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/pool/ObjectPool.h"
#include "core/root/BaseA.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Prefs.h"
#include "game/events/RunEvents.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPosition.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace gametest {

// A field object that records the damage it receives (registers itself while enabled).
class FakeField final : public engine::Component, public game::IFieldObject, public game::IEnemyControl {
 public:
  game::EFieldObject kind = game::EFieldObject::Man;
  float health = 100;
  // Grows in step with blowTimes, so the same index in both describes one blow.
  std::vector<std::pair<float, bool>> blows;  // damage, playEffect
  std::vector<double> blowTimes;              // game time of each blow
  // Damage from weapon hits lands here too, because ApplyWeaponDamage passes through
  // ApplyAbstractDamage.
  std::vector<float> abstract;
  int resets = 0, wakes = 0, goAways = 0;

  // Without a controller nothing is registered, and a controller added later does not learn of
  // this field until it is enabled again.
  void OnEnable() override {
    if (auto* lc = game::A::LevelController.Get()) lc->OnSpawnZombie(*this);
  }
  void OnDisable() override {
    if (auto* lc = game::A::LevelController.Get()) lc->OnRemoveZombie(*this);
  }
  game::EFieldObject FieldObjectType() const override { return kind; }
  bool IsDead() const override { return health <= 0; }
  bool ApplyWeaponDamage(const game::HitInfo& h) override { return ApplyAbstractDamage(h.Damage); }
  // Returns whether the field is dead after the hit. Hits on a dead field still count, so health
  // can go below zero.
  bool ApplyAbstractDamage(float d) override {
    abstract.push_back(d);
    health -= d;
    return IsDead();
  }
  // A dead barrel ignores the blow and leaves no record. Any other kind records it even when dead:
  // a Man at 0 hit for 30 ends at -30.
  void ApplyBlowDamage(float d, bool effect) override {
    if (kind == game::EFieldObject::Barrel && IsDead()) return;
    blows.emplace_back(d, effect);
    blowTimes.push_back(engine::Time::time);
    health -= d;
  }
  float GetHealth() const override { return health; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override { return transform().position() + glm::vec3(0, 1, 0); }
  bool IsWaitDeathFrame() const override { return false; }
  // Looks at health alone, so a disabled object with health left still answers true.
  bool IsActive() const override { return !IsDead(); }
  float GetMultiplierPriority() const override { return 1; }
  float GetDangerScore() const override { return 2; }
  float GetDamageMultiplier(game::EWeaponType) const override { return 1; }
  void ResetState() override { ++resets; }
  void SetForceToAttack() override { ++wakes; }
  void GoAway() override { ++goAways; }
};

// Process statics back to their start values between tests.
inline void ResetRunStatics(bool keepRecords = false) {
  if (!keepRecords) game::Prefs::Clear();
  game::Global::ResetForTests();
  core::TimeScaleManager::ResetAll();
  game::RemoveAllRunEventSubscribers();
  game::A::ResetRunLinks();
}

// Adds a player at `z` (body, box collider, movement, health, Player) to the scene and publishes it.
inline engine::GameObject* AddPlayer(engine::Scene& s, float z = 0) {
  auto* go = engine::GameObject::Create("Player", &s);
  go->transform().SetPosition({0, 0, z});
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Without gravity and with Y frozen the player keeps its height though the scene has no ground;
  // frozen rotation stops it from tipping over on contact.
  body->SetUseGravity(false);
  body->SetMass(70);
  body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({0.8f, 1.8f, 0.6f});
  // Half of the 1.8 height, which puts the bottom of the box at the object's origin.
  box->SetCenter({0, 0.9f, 0});
  go->AddComponent<game::PlayerHealth>();
  go->AddComponent<game::PlayerMovement>();
  game::A::Player = go->AddComponent<game::Player>();
  // A new position object for each player, so nothing is carried over from the one before.
  game::A::PlayerPosition = std::make_shared<game::PlayerPosition>();
  return go;
}

// Call this before AddField, so that the fields find the controller when they are enabled.
inline game::LevelController* AddLevelController(engine::Scene& s) {
  auto* go = engine::GameObject::Create("LevelController", &s);
  auto* lc = go->AddComponent<game::LevelController>();
  game::A::LevelController = lc;
  return lc;
}

inline FakeField* AddField(engine::Scene& s, glm::vec3 pos,
                           game::EFieldObject kind = game::EFieldObject::Man) {
  auto* go = engine::GameObject::Create("Field", &s);
  go->transform().SetPosition(pos);
  // Switched off while `kind` is set: OnEnable hands the field to the controller, which could
  // otherwise see the default kind.
  go->SetActive(false);
  auto* f = go->AddComponent<FakeField>();
  f->kind = kind;
  go->SetActive(true);
  return f;
}

// A collider without a Rigidbody. Its center is not set here, unlike the player's box, which is
// raised to stand on its origin.
inline engine::GameObject* AddWall(engine::Scene& s, glm::vec3 pos, glm::vec3 size) {
  auto* go = engine::GameObject::Create("Wall", &s);
  go->transform().SetPosition(pos);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

}  // namespace gametest
