/*
 * Times one Get and ToPool pair on a pool stocked in advance. The scene's builder creates the
 * pool, so the scene must be loaded and a frame run before anything is reserved. Each object goes
 * back before the next is taken, so the loop has at most one out at a time.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/pool/ObjectPool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace {

// A pool holding a mix of kinds, as in a run: each iteration takes a pooled zombie and gives it back.
void BM_PoolGetToPool(benchmark::State& state) {
  engine::Engine eng(engine::EngineConfig{});
  engine::Templates::RegisterTemplate("Bench/Pool/Zombie", nlohmann::json{{"name", "Zombie"}});
  core::ObjectPool* pool = nullptr;
  engine::SceneManager::RegisterBuilder("PoolBench", [&](engine::Scene& s) {
    pool = engine::GameObject::Create("CommonPool", &s)->AddComponent<core::ObjectPool>();
  });
  engine::SceneManager::LoadScene("PoolBench");
  eng.Frame();
  // These kinds are not requested in the loop; they only fill the pool around the zombies.
  for (int i = 0; i < 15; ++i)
    pool->Reserve(core::TemplateRef("Kind" + std::to_string(i), [] { return engine::GameObject::Create(); }),
                  1);
  core::TemplateRef zombie("Bench/Pool/Zombie");
  pool->Reserve(zombie, 3);
  for (auto _ : state) {
    engine::GameObject* go = pool->Get(zombie);
    pool->ToPool(go);
  }
  state.counters["efficiency"] = pool->Efficiency();
}
BENCHMARK(BM_PoolGetToPool);

}  // namespace
