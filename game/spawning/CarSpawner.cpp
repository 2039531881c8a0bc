/*
 * Start places the mission's listed objects and, if the world reports a car distance, subscribes
 * to block placement. Each placed block is then offered to OnBlockSpawned until one takes the car;
 * from then on Update compares the car's stored z with the run's metres and publishes
 * EventReachCar. _spawned and _ended only go from false to true, so neither stage repeats.
 */
#include "game/spawning/CarSpawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/bus/BusEventManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/events/EventReachCar.h"
#include "game/spawning/SpawnWorld.h"

namespace game {

namespace {
// Depth first: a child's whole subtree is searched before its next sibling. The starting transform
// itself is not tested, and a destroyed child is skipped together with everything under it.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
  for (engine::Transform* child : t.children()) {
    if (child->gameObject().IsDestroyed()) continue;
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void CarSpawner::Register() { engine::RegisterDescribedComponent<CarSpawner>("CarSpawner"); }

engine::GameObject* CarSpawner::Car() const { return _car.Get(); }

void CarSpawner::Start() {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world) return;
  std::optional<float> carDistance = world->CarDistance();
  _carSpawn = carDistance.has_value();
  for (const MissionSpawnObject& entry : world->MissionSpawnObjects()) {
    if (engine::GameObject* object = engine::Templates::Instantiate(entry.Template)) {
      object->transform().SetPosition(entry.Coord);
      object->transform().SetRotation(glm::quat(1, 0, 0, 0));
    }
  }
  if (_carSpawn) {
    _neededN = static_cast<int>(std::nearbyint(*carDistance));
    _listener = world->AddBlockSpawnedListener([this](engine::GameObject& block) { OnBlockSpawned(block); });
  }
}

void CarSpawner::OnBlockSpawned(engine::GameObject& block) {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world || !_carSpawn || _spawned) return;
  if (world->RunMeters() < static_cast<float>(_neededN)) return;
  // A block without this root leaves _spawned false, so the next placed block is tried instead.
  engine::Transform* root = FindDeep(block.transform(), "SpawnRoot_5");
  if (!root) return;
  engine::GameObject* car = engine::Templates::Instantiate(CarTemplate, root);
  if (!car) return;
  // The root serves as parent only; the position is the block's own.
  car->transform().SetPosition(block.transform().position());
  const int degrees = engine::Random::Range(0, 360);
  car->transform().SetRotation(glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0)));
  _car = car;
  _spawned = true;
  _realN = static_cast<int>(std::nearbyint(car->transform().position().z));
}

void CarSpawner::Update() {
  ISpawnWorld* world = SpawnWorld::Get();
  if (!world || !_spawned || _ended) return;
  // With _realN = 300 the event fires once RunMeters exceeds 290, not at exactly 290.
  if (static_cast<float>(_realN) < world->RunMeters() + 10.0f) {
    _ended = true;
    core::BusEventManager<EventReachCar>::Publish(this, EventReachCar());
  }
}

void CarSpawner::OnDestroy() {
  // The listener captures this, so it must not outlive the component; 0 means none was added.
  if (_listener)
    if (ISpawnWorld* world = SpawnWorld::Get()) world->RemoveBlockSpawnedListener(_listener);
  _listener = 0;
}

}  // namespace game
