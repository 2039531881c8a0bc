/*
 * Answers what enemies and spawners ask about the run by forwarding to the current globals, and
 * passes enemy events and damage on to the player or the run controller. Awake puts this object
 * into both global slots and OnDestroy takes it out. The player, controller and pools are looked
 * up on each call, so a change of either is seen at once, and a missing player or controller gives
 * a neutral answer or no action. The street alone is remembered, in a handle.
 */
#include "game/spawning/RunLink.h"

#include <algorithm>
#include <limits>

#include "core/pool/ObjectPool.h"
#include "core/root/BaseA.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Prefs.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/player/EquipLogic.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPosition.h"
#include "game/player/Weapon.h"
#include "game/run/LevelController.h"
#include "game/run/LevelSpawner.h"

namespace game {

void RunLink::Register() { engine::RegisterDescribedComponent<RunLink>("RunLink"); }

void RunLink::Awake() {
  EnemyRun::Set(this);
  SpawnWorld::Set(this);
}

void RunLink::OnDestroy() {
  // Each slot is cleared only while it still holds this object, so another link installed in the
  // meantime stays in place.
  if (EnemyRun::Get() == this) EnemyRun::Set(nullptr);
  if (SpawnWorld::Get() == this) SpawnWorld::Set(nullptr);
}

// --- Enemies ---

bool RunLink::RunInProgress() { return Global::RunInProgress; }
bool RunLink::Paused() { return Global::Pause; }

glm::vec3 RunLink::PlayerPosition() {
  engine::Transform* t = Player::PlayerTransform();
  // The origin stands in for a missing player, which also makes PlayerZ return 0.
  return t ? t->position() : glm::vec3(0.0f);
}

bool RunLink::PlayerAlive() {
  Player* p = A::Player.Get();
  PlayerHealth* h = p ? p->GetHealth() : nullptr;
  // A missing player or health component counts as not alive.
  return h && !h->IsDead();
}

bool RunLink::PlayerInShelter() { return A::PlayerPosition && A::PlayerPosition->InShelter(); }

bool RunLink::PlayerExists() { return A::Player.Get() != nullptr; }

void RunLink::DamagePlayer(float damage, bool isGasDamage) {
  Player* p = A::Player.Get();
  if (PlayerHealth* h = p ? p->GetHealth() : nullptr) h->TakeDamage(damage, isGasDamage);
}

void RunLink::OnSpawnZombie(BaseEnemyController& enemy) {
  // Without a run controller the notification is dropped; the forwarding methods below do the
  // same.
  if (LevelController* l = A::LevelController.Get()) l->OnSpawnZombie(enemy);
}
void RunLink::OnRemoveZombie(BaseEnemyController& enemy) {
  if (LevelController* l = A::LevelController.Get()) l->OnRemoveZombie(enemy);
}
void RunLink::OnZombieDeath(BaseEnemyController& enemy) {
  if (LevelController* l = A::LevelController.Get()) l->OnZombieDeath(enemy);
}
void RunLink::WakeUpAllZombies() {
  if (LevelController* l = A::LevelController.Get()) l->WakeUpAllZombies();
}
void RunLink::TakeBlowDamage(const glm::vec3& at, float enemyRadius, float enemyDamage, float playerRadius,
                             float playerDamage, bool cameraEffect, bool isGas) {
  if (LevelController* l = A::LevelController.Get())
    l->TakeBlowDamage(at, enemyRadius, enemyDamage, playerRadius, playerDamage, cameraEffect, isGas);
}
void RunLink::TakeAbstractDamage(const glm::vec3& at, float radius, float damage) {
  if (LevelController* l = A::LevelController.Get()) l->TakeAbstractDamage(at, radius, damage);
}

bool RunLink::AggressiveMission() {
  return Global::HasCurrentMission() && Global::CurrentMission().Mission.ZombieIsAggressive;
}

float RunLink::DangerDistance() {
  // With no EquipLogic present the largest float is returned, so no finite distance exceeds it.
  if (!core::BaseA::HasLogic<EquipLogic>()) return std::numeric_limits<float>::max();
  return core::BaseA::Logic<EquipLogic>().DangerDistance();
}

// Empty when any link of the chain is absent: player, attack component or weapon in hand.
std::optional<EWeapon> RunLink::CurrentWeapon() {
  Player* p = A::Player.Get();
  PlayerAttack* attack = p ? p->gameObject().GetComponent<PlayerAttack>() : nullptr;
  Weapon* w = attack ? attack->CurrentWeapon() : nullptr;
  if (!w) return std::nullopt;
  return w->WeaponType;
}

// --- Spawners ---

LevelSpawner* RunLink::Street() {
  // Searches the scene only while the handle is empty; until a street is found, each call repeats
  // the search.
  if (!_street) _street = engine::SceneManager::FindObjectOfType<LevelSpawner>();
  return _street.Get();
}

glm::vec2 RunLink::GetBlockXRange(int block) {
  LevelSpawner* s = Street();
  return s ? s->GetBlockXRange(block) : glm::vec2(-1, 1);
}

glm::vec2 RunLink::GetBlockZRange(int block, bool isFront) {
  LevelSpawner* s = Street();
  if (s) return s->GetBlockZRange(block, isFront);
  // Same layout without a street: blocks of 38 m in two halves. Block 2 gives 76 to 95 for the
  // front and 95 to 114 for the back.
  const float z0 = block * 38.0f + (isFront ? 0.0f : 19.0f);
  return {z0, z0 + 19.0f};
}

float RunLink::PlayerZ() { return PlayerPosition().z; }

float RunLink::RunMeters() {
  LevelController* l = A::LevelController.Get();
  // Falls back to the player's z when there is no controller to supply the distance.
  return l ? static_cast<float>(l->CurDistance()) : PlayerZ();
}

std::optional<EFieldObject> RunLink::TrainingEnemy() { return Global::EnemyTraining; }
core::ObjectPool* RunLink::CommonPool() { return A::CommonPool.Get(); }
core::ObjectPool* RunLink::EffectsPool() { return A::EffectsPool.Get(); }

// Without a record of met objects, every kind counts as met.
bool RunLink::IsMet(EFieldObject kind) { return !Prefs::ObjectsMeet || Prefs::ObjectsMeet->Has(kind); }

std::optional<float> RunLink::CarDistance() {
  if (!Global::HasCurrentMission()) return std::nullopt;
  const MissionParams& m = Global::CurrentMission().Mission;
  // Only the first task decides whether this is a car mission; the empty check must precede the
  // access to Tasks[0].
  if (m.Tasks.empty() || m.Tasks[0].MissionType != EMissionType::RunToCarNDistance) return std::nullopt;
  return m.Tasks[0].NeededN;
}

std::vector<MissionSpawnObject> RunLink::MissionSpawnObjects() {
  std::vector<MissionSpawnObject> out;
  if (!Global::HasCurrentMission()) return out;
  for (const auto& o : Global::CurrentMission().Mission.SpawnObjects) out.push_back({o.SpawnObject, o.Coord});
  return out;
}

int RunLink::AddBlockSpawnedListener(BlockListener listener) {
  // The signal is static, so listening does not depend on a street being found. The returned id is
  // what RemoveBlockSpawnedListener needs.
  return LevelSpawner::BlockSpawned.AddListener(std::move(listener));
}
void RunLink::RemoveBlockSpawnedListener(int id) { LevelSpawner::BlockSpawned.RemoveListener(id); }

}  // namespace game
