/*
 * Compares the player's Z with a trigger on each update and, once it is reached, fills one half
 * block and moves the cursor on. An order passes from SpawnFromHalfBlock through SpawnZone and
 * Spawn to PlaceObject, and the number placed is summed on the way back. Init has to run first,
 * since Update does nothing before it. Managers share the general handle and the set of kinds met;
 * the manager that claims the handle clears the set and subscribes to requests.
 */
#include "game/spawning/SpawnManager.h"

#include "core/pool/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/events/EventNewMeet.h"
#include "game/events/EventSpawnRequest.h"
#include "game/spawning/FieldObjectHelper.h"
#include "game/spawning/SpawnLayout.h"
#include "game/spawning/SpawnWorld.h"

namespace game {

SpawnManager::SpawnManager() = default;

// SpawnRequests is not described: it is run state, which Init clears.
void SpawnManager::Describe(engine::meta::Members<SpawnManager>& m) {
  m.Field("Description", &SpawnManager::Description);
  m.Field("locationCurve", &SpawnManager::locationCurve);
  m.Field("overlapIgnoreMask", &SpawnManager::overlapIgnoreMask);
  m.Field("ExternalSpawnManagers", &SpawnManager::ExternalSpawnManagers);
  m.Field("RandomizeMetersOffset", &SpawnManager::RandomizeMetersOffset);
}

void SpawnManager::Register() { engine::RegisterDescribedComponent<SpawnManager>("SpawnManager"); }

// One set for all managers, so a kind met through one spawner is not announced again by another.
std::set<EFieldObject>& SpawnManager::MetThisRun() {
  static std::set<EFieldObject> met;
  return met;
}

void SpawnManager::Init(float offset) {
  SpawnRequests.clear();
  for (const std::string& name : ExternalSpawnManagers) {
    engine::GameObject* external = engine::Templates::Instantiate("Spawners/ExternalSpawners/" + name);
    if (!external) continue;
    external->transform().SetPosition(transform().position());
    external->SetActive(true);
    external->transform().SetParent(&transform());
    // An external manager completes its own Init here, before this one reaches the check of the
    // general handle below, so it gets the first chance to claim it.
    if (auto* manager = external->GetComponent<SpawnManager>()) manager->Init(offset);
  }
  spawners = gameObject().GetComponents<ISpawnProvider>();
  // An offset of 2 blocks puts the first trigger at Z 76.
  nextPlayerSpawnPos = offset * SpawnLayout::kBlockLength;
  // Drawn once per Init, so providers that use the offset are all shifted by the same distance.
  curveOffset = static_cast<float>(engine::Random::Range(-RandomizeMetersOffset, RandomizeMetersOffset));
  _block = 0;
  // With block 0 this makes the back half of block 0 the first to be filled.
  isFrontBlockSpawn = false;
  _inited = true;
  if (!_general) {
    _general = this;
    MetThisRun().clear();
    _requestSubscription = core::BusEventManager<EventSpawnRequest>::SubscribeScoped(
        this, [this](const EventSpawnRequest& e) { OnSpawnRequest(e); });
  }
}

void SpawnManager::OnSpawnRequest(const EventSpawnRequest& request) {
  SpawnRequests.insert(SpawnRequests.end(), request.SpawnRequest().begin(), request.SpawnRequest().end());
}

void SpawnManager::IncrementSpawnBlock() {
  nextPlayerSpawnPos += SpawnLayout::kHalfBlockLength;
  // The flag is tested before it flips: the cursor runs 0 back, 1 front, 1 back, 2 front.
  if (!isFrontBlockSpawn) ++_block;
  isFrontBlockSpawn = !isFrontBlockSpawn;
}

void SpawnManager::Update() {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!_inited || !world) return;
  // At most one half block is filled per update; a player several triggers ahead is caught up with
  // over the following updates.
  if (world->PlayerZ() >= nextPlayerSpawnPos) {
    SpawnFromHalfBlock(_block, isFrontBlockSpawn);
    IncrementSpawnBlock();
  }
}

int SpawnManager::SpawnFromHalfBlock(int blockIndex, bool isFront) {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world) return 0;
  const glm::vec2 x = world->GetBlockXRange(blockIndex);
  const glm::vec2 z = world->GetBlockZRange(blockIndex, isFront);
  int placed = 0;
  for (ISpawnProvider* provider : spawners) {
    if (!provider->ProviderEnabled()) continue;
    // The distance is worked out per provider because the curve shift applies only to those that
    // ask for it. The same distance picks the orders and the multiplier.
    const float t =
        SpawnLayout::HalfBlockDistance(blockIndex, isFront, provider->UsesCurveOffset() ? curveOffset : 0.0f);
    const float m = locationCurve.Evaluate(t);
    for (const SpawnToZone& order : provider->GetSpawnZone(t)) placed += SpawnZone(order, m, x, z);
  }
  // The count of 1.1 with multiplier 1 is floored to one object, anywhere across the half block.
  if (std::optional<EFieldObject> training = world->TrainingEnemy())
    placed += SpawnZone(SpawnToZone{*training, ESpawnZone::XXX, ESpawnDepth::Both, 1.1f}, 1.0f, x, z);
  if (!SpawnRequests.empty()) {
    std::vector<SpawnToZone> requests;
    // Emptying the member first means a request that arrives during placing waits for the next
    // half block and cannot disturb the loop below.
    requests.swap(SpawnRequests);
    for (const SpawnToZone& order : requests) placed += SpawnZone(order, 1.0f, x, z);
    world->WakeUpAllZombies();
  }
  engine::Log::Debug(gameObject().name() + ": block " + std::to_string(blockIndex) +
                     (isFront ? " front" : " back") + ", " + std::to_string(placed) + " placed");
  return placed;
}

int SpawnManager::SpawnZone(const SpawnToZone& order, float m, glm::vec2 xRange, glm::vec2 zRange) {
  const glm::vec2 z = SpawnLayout::ZRangeForDepth(order.SpawnDepth, zRange);
  int placed = 0;
  // A part may come out empty: a total of 1 in XOX gives 0 on the left and 1 on the right.
  // Skipping it saves the free-spot tests.
  for (const SpawnLayout::Part& part : SpawnLayout::Parts(order.SpawnZone, order.Count, m, xRange))
    if (part.count > 0) placed += Spawn(part.x, z, order.Object, part.count);
  return placed;
}

std::vector<glm::vec3> SpawnManager::CalculateFreePositions(glm::vec2 xRange, glm::vec2 zRange) {
  std::vector<glm::vec3> free;
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world) return free;
  for (const glm::vec3& spot : SpawnLayout::GridSpots(xRange, zRange)) {
    // The tested box spans heights 0.05 to 2.95, just clear of the ground, while the spot that is
    // returned stays at height 0.
    const glm::vec3 center{spot.x, SpawnLayout::kSpotCenterHeight, spot.z};
    if (world->IsSpotFree(center, SpawnLayout::kSpotHalfExtents, overlapIgnoreMask)) free.push_back(spot);
  }
  return free;
}

int SpawnManager::Spawn(glm::vec2 xRange, glm::vec2 zRange, EFieldObject item, int toSpawn) {
  std::vector<glm::vec3> free = CalculateFreePositions(xRange, zRange);
  SpawnLayout::ShuffleUniform(free);
  int placed = 0;
  // Spots are tested once, before the loop, and each is popped before use, so no two objects of
  // this call share one. A failed placement uses up its spot without counting, and the loop ends
  // early when the spots run out.
  while (placed < toSpawn && !free.empty()) {
    const glm::vec3 spot = free.back();
    free.pop_back();
    if (PlaceObject(item, spot)) ++placed;
  }
  return placed;
}

bool SpawnManager::PlaceObject(EFieldObject item, const glm::vec3& position) {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world) return false;
  const core::TemplateRef* templ = FieldObjectHelper::Template(item);
  if (!templ) return false;
  core::ObjectPool* pool = world->CommonPool();
  // Without a pool the template creates the object itself.
  engine::GameObject* object = pool ? pool->Get(*templ) : templ->Create();
  if (!object) return false;
  object->transform().SetPosition(position);
  // The player's record is asked first, so a kind already in it is not added to the set. The
  // insert succeeds once per kind, which limits the announcement to one even while the record
  // still lacks the kind.
  if (!world->IsMet(item) && MetThisRun().insert(item).second) {
    core::BusEventManager<EventNewMeet>::Publish(this, EventNewMeet(item));
  }
  return true;
}

void SpawnManager::OnDestroy() {
  _general.Reset();
  _requestSubscription = {};
}

}  // namespace game
