/*
 * Field objects register here, and every sweep for damage, waking or scoring runs over that one
 * list. Update publishes the player's metres, while deaths and explosions feed short-lived score
 * entries that the SlowMotion routine prunes and weighs. Slow motion itself is one routine,
 * Slowmo, reached from the score, from a completed side mission or by a direct request. Work put
 * off to a later moment holds handles instead of plain pointers, because its objects may be gone
 * by then.
 */
#include "game/run/LevelController.h"

#include <algorithm>
#include <cmath>

#include "core/timing/RoutineHelper.h"
#include "core/timing/TimeScaleManager.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/books/Books.h"
#include "game/events/EventRunFinished.h"
#include "game/events/EventSideMissionCompleted.h"
#include "game/player/FieldTarget.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/run/IFieldObject.h"
#include "game/screens/FPSCounter.h"
#include "game/sound/UISoundsManager.h"

namespace game {

namespace {

glm::vec3 PlayerPos() {
  if (auto* p = A::Player.Get()) return p->transform().position();
  return glm::vec3(0.0f);
}

}  // namespace

void LevelController::Awake() {
  // Static, so it is overwritten by each new run scene; without a player it becomes 0.
  startZ = PlayerPos().z;
  _runFinished = core::BusEventManager<EventRunFinished>::SubscribeScoped(
      this, [this](const EventRunFinished&) { _isEnded = true; });
  if (!fpsCounter.empty())
    if (auto* go = engine::GameObject::Find(fpsCounter)) _fps = go->GetComponent<FPSCounter>();
}

void LevelController::OnDestroy() {
  _runFinished.Reset();
  _sideCompleted.Reset();
}

void LevelController::Update() { Meters.Set(CurDistance()); }

engine::Transform* LevelController::EnemyRoot() {
  // Looked up at the first need and again whenever the handle has gone empty; a null result leaves
  // the object where it is.
  if (!_enemyRoot && !enemyRoot.empty()) {
    if (auto* go = engine::GameObject::Find(enemyRoot)) _enemyRoot = go;
  }
  return _enemyRoot ? &_enemyRoot->transform() : nullptr;
}

void LevelController::OnSpawnZombie(IFieldObject& zombie) {
  objectsList.push_back(&zombie);
  // Objects standing in a block stay children of their block, so the block comes back whole from the
  // pool; only free objects go under the enemy root.
  engine::Transform& t = zombie.GetTransform();
  if (!t.parent())
    if (auto* root = EnemyRoot()) t.SetParent(root, true);
  RefreshDebugLine();
}

void LevelController::OnRemoveZombie(IFieldObject& zombie) {
  auto it = std::find(objectsList.begin(), objectsList.end(), &zombie);
  // Removing an object that is not listed changes nothing, so being disabled and then destroyed is
  // harmless.
  if (it != objectsList.end()) objectsList.erase(it);
  RefreshDebugLine();
}

void LevelController::RefreshDebugLine() {
  if (auto* fps = _fps.Get()) fps->ExtraText = DebugLine(objectsList.size());
}

void LevelController::OnZombieDeath(IFieldObject& zombie) {
  Killed.Set(Killed.Get() + 1);
  const glm::vec3 player = PlayerPos();
  const glm::vec3 z = zombie.GetTransform().position();
  const float dx = z.x - player.x;
  // Only deaths 0.5 to 4 m ahead and less than 1.5 m to the side count; dx keeps its sign, so the
  // receiver can tell left from right.
  if (z.z > player.z + 0.5f && z.z < player.z + 4.0f && std::fabs(dx) < 1.5f && BloodOnFace) BloodOnFace(dx);
  if (core::FastNear(zombie.GetFirePoint(), player, 12.0f)) AddSlowmoScore(8);
}

float LevelController::GetDistance(const engine::GameObject& object) const {
  return object.transform().position().z - startZ;
}

int LevelController::CurDistance() const {
  auto* p = A::Player.Get();
  if (!p) return 0;
  return static_cast<int>(GetDistance(p->gameObject()));  // truncation toward zero
}

float LevelController::GetToPlayerDistanceByZ(IFieldObject& z) const {
  return z.GetTransform().position().z - PlayerPos().z;
}

void LevelController::TakeBlowDamage(const glm::vec3& blowPosition, float enemyRadius, float enemyDamage,
                                     float playerRadius, float playerDamage, bool cameraEffect,
                                     bool isCough) {
  // Lowered before use: the first nine objects see 9 down to 1 and may show effects, the tenth
  // sees 0. Barrels do not use it up.
  int n = 10;
  std::vector<IFieldObject*> barrels;
  // By index, re-reading the size: objects that register or leave during the sweep are safe.
  for (size_t i = 0; i < objectsList.size(); ++i) {
    IFieldObject* o = objectsList[i];
    const bool barrel = o->FieldObjectType() == EFieldObject::Barrel;
    // An explosion without enemy damage still sets off barrels.
    if (enemyDamage <= 0 && !barrel) continue;
    if (!core::FastNear(o->GetTransform().position(), blowPosition, enemyRadius)) continue;
    if (barrel) {
      // A barrel already blown (the one exploding now among them) takes no place in the chain.
      if (!o->IsDead()) barrels.push_back(o);
      continue;
    }
    --n;
    o->ApplyBlowDamage(enemyDamage, n > 0);
  }
  Player* player = A::Player.Get();
  if (player) {
    const glm::vec3 p = player->transform().position();
    if (playerDamage > 0 && core::FastNear(p, blowPosition, playerRadius))
      if (auto* health = player->GetHealth()) health->TakeDamage(playerDamage, isCough);
    if (cameraEffect && core::FastNear(p, blowPosition, 20.0f)) player->BlowAnimate();
  }
  // The k-th barrel waits k times a random 0.02 to 0.5 s, so the fourth goes after 0.08 to 2 s.
  // The ranges overlap, and a later barrel may blow before an earlier one.
  for (size_t k = 1; k <= barrels.size(); ++k) {
    const float u = engine::Random::Range(0.02f, 0.5f - 1e-6f);
    // Held across pool lives: a barrel that went back to the pool (or was destroyed) meanwhile is skipped.
    FieldTarget barrel(barrels[k - 1]);
    core::RoutineHelper::RunActionDelay(static_cast<float>(k) * u, [barrel] {
      if (IFieldObject* b = barrel.Get()) b->ApplyBlowDamage(900.0f, false);
    });
  }
}

void LevelController::TakeAbstractDamage(const glm::vec3& center, float enemyRadius, float damage) {
  for (size_t i = 0; i < objectsList.size(); ++i) {
    IFieldObject* o = objectsList[i];
    const glm::vec3 p = o->GetTransform().position();
    // Exact comparison: it leaves out the object whose own position was passed as the centre, and
    // any other at precisely that point.
    if (p == center) continue;
    if (core::FastNear(p, center, enemyRadius)) o->ApplyAbstractDamage(damage);
  }
}

void LevelController::WakeUpAllZombies() {
  // The controller may be destroyed within the half second, hence the handle.
  core::RoutineHelper::RunActionDelay(0.5f, [h = engine::Handle<LevelController>(this)] {
    if (!h) return;
    // The cast yields null for objects that are not enemies, such as barrels, and they are passed
    // over.
    for (size_t i = 0; i < h->objectsList.size(); ++i)
      if (auto* e = dynamic_cast<IEnemyControl*>(h->objectsList[i])) e->SetForceToAttack();
  });
}

void LevelController::GoAwayZombies() {
  for (size_t i = 0; i < objectsList.size(); ++i)
    if (auto* e = dynamic_cast<IEnemyControl*>(objectsList[i])) e->GoAway();
}

float LevelController::GetSituationDangerScore() const {
  float sum = 0;
  for (auto* o : objectsList) sum += o->GetDangerScore();
  return sum;
}

void LevelController::StartPlay() {
  if (auto* p = A::Player.Get()) p->Go();
  for (size_t i = 0; i < objectsList.size(); ++i)
    if (auto* e = dynamic_cast<IEnemyControl*>(objectsList[i])) e->ResetState();
  // Subscribed only from here on, so a side mission completed before the start of play triggers no
  // slow motion.
  _sideCompleted = core::BusEventManager<EventSideMissionCompleted>::SubscribeScoped(
      this, [this](const EventSideMissionCompleted&) { StartRoutine(Slowmo()); });
}

void LevelController::AddSlowmoScore(int score) {
  // Entries with the same time stamp add up: two kills in one frame may share a key and give 16.
  _timeToSlowmoScore[static_cast<float>(engine::Time::realtimeSinceStartup)] += score;
}

void LevelController::InvalidateSlowmoScore() {
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup);
  // Old keys are collected first because erasing from the map inside its own range loop would
  // invalidate the iterator.
  _invalidateSlowmoScore.clear();
  for (auto& [t, s] : _timeToSlowmoScore)
    if (now - t > 1.2f) _invalidateSlowmoScore.push_back(t);
  for (float t : _invalidateSlowmoScore) _timeToSlowmoScore.erase(t);
}

int LevelController::GetSlowmoScore() const {
  int sum = 0;
  for (auto& [t, s] : _timeToSlowmoScore) sum += s;
  return sum;
}

// Holds 0.3 for two real seconds, then climbs with real time, reaching 0.65 after 0.35 s. Scaled
// time would stretch the climb by the very slowdown it is ending.
engine::Routine LevelController::Slowmo() {
  if (auto* ui = UISoundsManager::Current()) ui->PlayUIClip(Books::SoundEffects().SlowMo.clip);
  core::TimeScaleManager::SetSideMissionScale(0.3f);
  co_await engine::WaitRealSeconds{2.0f};
  float elapsed = 0;
  while (elapsed < 0.7f) {
    core::TimeScaleManager::SetSideMissionScale(0.3f + elapsed);
    co_await engine::WaitFrame{};
    elapsed += engine::Time::unscaledDeltaTime;
  }
  // The loop's last value depends on frame length, so full speed is set exactly here.
  core::TimeScaleManager::SetSideMissionScale(1.0f);
}

void LevelController::RunSlowmo() {
  // Any scale below this means a slowdown is still playing, and a second routine would fight over
  // the same value.
  if (core::TimeScaleManager::SideMissionScale() > 0.99f) StartRoutine(Slowmo());
}

engine::Routine LevelController::SlowMotion() {
  for (;;) {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    InvalidateSlowmoScore();
    // With entries of 8, five within the window (40) are enough and four (32) are not.
    if (GetSlowmoScore() > 35) {
      if (engine::Random::Range(0, 3) == 0) {
        co_await Slowmo();
        // Ends the routine for good, so it plays the moment at most once per start; a failed draw
        // waits ten real seconds instead.
        co_return;
      }
      co_await engine::WaitRealSeconds{10.0f};
    }
  }
}

}  // namespace game
