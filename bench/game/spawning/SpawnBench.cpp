// Filling one half block (19 m x 10 m, the free-spot grid tested box by box against the physics world,
// 8 zombies taken from the common pool) beside the bare work: the same box tests and placing 8 objects
// kept in a vector.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/Baseline.h"
#include "bench/BenchWorld.h"
#include "core/pool/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/spawning/SpawnLayout.h"
#include "game/spawning/SpawnManager.h"
#include "game/spawning/SpawnWorld.h"

namespace {

// Answers the spawner's questions about the run with constants: the player stands at zero, every
// enemy kind counts as met, and there is no training enemy, car or mission object. Only the pool
// is real, and it must be assigned before the spawner is used.
struct BenchWorld final : game::ISpawnWorld {
  core::ObjectPool* pool = nullptr;
  glm::vec2 GetBlockXRange(int) override { return {-5, 5}; }
  glm::vec2 GetBlockZRange(int block, bool isFront) override {
    // A block is 38 long and split into two halves of 19. The front half of block 1 is 38 to 57,
    // the range the benchmark fills; its back half is 57 to 76.
    float z0 = block * 38.0f + (isFront ? 0.0f : 19.0f);
    return {z0, z0 + 19};
  }
  float PlayerZ() override { return 0; }
  float RunMeters() override { return 0; }
  void WakeUpAllZombies() override {}
  std::optional<game::EFieldObject> TrainingEnemy() override { return std::nullopt; }
  core::ObjectPool* CommonPool() override { return pool; }
  core::ObjectPool* EffectsPool() override { return nullptr; }
  bool IsMet(game::EFieldObject) override { return true; }
  std::optional<float> CarDistance() override { return std::nullopt; }
  std::vector<game::MissionSpawnObject> MissionSpawnObjects() override { return {}; }
  // Listeners are dropped, so no block event starts a spawn; the benchmark calls SpawnZone itself.
  int AddBlockSpawnedListener(BlockListener) override { return 0; }
  void RemoveBlockSpawnedListener(int) override {}
};

engine::Engine& World() {
  // A block's props: a car and two crates that take spots away.
  return bench::HeadlessEngine([](engine::Scene& scene) {
    // All three lie inside the filled half, z 38 to 57: the first, for example, covers x -4 to -2
    // and z 43 to 47. Moved outside it, they would no longer take spots away.
    for (glm::vec3 p : {glm::vec3(-3, 1, 45), glm::vec3(2, 1, 50), glm::vec3(0, 1, 54)}) {
      auto* prop = engine::GameObject::Create("Prop", &scene);
      prop->transform().SetPosition(p);
      prop->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 4});
    }
  });
}

void BM_FillHalfBlock(benchmark::State& state) {
  World();
  // The name "Man" is also what the path below searches for among the root objects, so the two
  // must match.
  engine::Templates::RegisterTemplate("FieldObjects/Man", nlohmann::json{{"name", "Man"}});
  BenchWorld world;
  auto* poolGo = engine::GameObject::Create("CommonPool");
  world.pool = poolGo->AddComponent<core::ObjectPool>();
  world.pool->LIMIT_FOR_SAME = 20;
  game::SpawnWorld::Set(&world);
  auto* m = engine::GameObject::Create("Spawner")->AddComponent<game::SpawnManager>();
  m->Init(0);
  const game::SpawnToZone order{game::EFieldObject::Man, game::ESpawnZone::XXX, game::ESpawnDepth::Both, 8};
  std::vector<engine::GameObject*> placed;
  // One half block filled, then its objects given back for the next round.
  auto path = [&] {
    benchmark::DoNotOptimize(m->SpawnZone(order, 1.0f, {-5, 5}, {38, 57}));
    placed.clear();
    // The spawned objects are gathered first and returned afterwards, so the root list isn't
    // walked while the pool takes objects back. The active check passes over those already
    // resting. Both steps count towards the measured path.
    for (auto* go : engine::SceneManager::ActiveScene()->RootObjects())
      if (go->name() == "Man" && go->activeSelf()) placed.push_back(go);
    for (auto* go : placed) world.pool->ToPool(go);
  };
  std::vector<engine::GameObject*> objects;
  // As many as the order asks for, so both sides place the same number.
  for (int i = 0; i < 8; ++i) objects.push_back(engine::GameObject::Create("Bare"));
  auto bare = [&] {
    std::vector<glm::vec3> free;
    // Each spot is tested with a box 1.6 wide and deep, from y = 0.05 to 2.95: clear of the ground
    // plane, yet overlapping the props, which reach up to 2.
    for (const glm::vec3& s : game::SpawnLayout::GridSpots({-5, 5}, {38, 57}))
      if (!engine::Physics::CheckBox({s.x, 1.5f, s.z}, {0.8f, 1.45f, 0.8f})) free.push_back(s);
    // Spots are taken from the back of the list, each used once; with fewer than 8 free, the
    // remaining objects stay where they are.
    for (size_t i = 0; i < objects.size() && !free.empty(); ++i) {
      objects[i]->transform().SetPosition(free.back());
      free.pop_back();
    }
    benchmark::DoNotOptimize(free.data());
  };
  for (auto _ : state) path();
  bench::Report(state, bench::Compare(path, bare));
  // The world is a local, so the global pointer to it is cleared before it goes out of scope.
  game::SpawnWorld::Set(nullptr);
}
BENCHMARK(BM_FillHalfBlock);

}  // namespace
