// A barrel chain of 10 with 50 enemies in range: the first barrel blows, the chain sets off the other
// nine (their delayed blows run on the frame loop), every blast sweeps the registered objects. Beside
// it the same number of empty frames and the bare work (ten plain square tests over the 60 positions).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/game/run/BenchField.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/app/A.h"
#include "game/app/GlobalState.h"
#include "game/run/Barrel.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"

namespace {

using namespace game;

using benchrun::BenchField;

struct ChainWorld {
  std::unique_ptr<engine::Engine> engine;
  std::vector<Barrel*> barrels;
  std::vector<BenchField*> enemies;
  ChainWorld() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::SceneManager::RegisterBuilder("ChainBench", [this](engine::Scene& s) {
      A::LevelController = engine::GameObject::Create("LevelController", &s)->AddComponent<LevelController>();
      for (int i = 0; i < 10; ++i) {
        auto* go = engine::GameObject::Create("Barrel", &s);
        go->transform().SetPosition({(i % 2) * 0.8f, 0, 20.0f + static_cast<float>(i) * 0.6f});
        barrels.push_back(go->AddComponent<Barrel>());
      }
      for (int i = 0; i < 50; ++i) {
        auto* go = engine::GameObject::Create("Enemy", &s);
        go->transform().SetPosition(
            {static_cast<float>(i % 5) - 2.0f, 0, 20.0f + static_cast<float>(i / 5) * 0.5f});
        enemies.push_back(go->AddComponent<BenchField>());
      }
    });
    engine::EngineConfig c;
    c.firstScene = "ChainBench";
    c.frameTime = 1.0 / 60.0;
    engine = std::make_unique<engine::Engine>(c);
    engine->Frame();
  }
  ~ChainWorld() {
    engine.reset();
    GlobalState::Reset();
  }
  // One whole chain: the first blast, then frames until all ten are blown; then the barrels stand again.
  int Chain() {
    barrels[0]->Explode();
    int frames = 0;
    while (Barrel::exploded % 10 != 0 && frames < 400) {
      engine->Frame();
      ++frames;
    }
    for (auto* b : barrels) {  // back as from the pool: a new life
      b->gameObject().SetActive(false);
      b->gameObject().BeginNewLife();
      b->gameObject().SetActive(true);
    }
    return frames;
  }
};

void BM_BarrelChain10With50Enemies(benchmark::State& state) {
  ChainWorld w;
  Barrel::exploded = 0;
  int frames = 0;
  for (auto _ : state) frames = w.Chain();
  state.counters["frames_per_chain"] = frames;
  state.counters["blasts_per_enemy"] = (1e9 - w.enemies[0]->health) / 300.0;
}
BENCHMARK(BM_BarrelChain10With50Enemies)->Unit(benchmark::kMicrosecond);

// Baseline: the same frames with nothing in them (the frame loop the chain waits through).
void BM_ChainFramesEmpty(benchmark::State& state) {
  ChainWorld w;
  for (auto* e : w.enemies) e->gameObject().SetActive(false);
  Barrel::exploded = 0;
  const int frames = w.Chain();  // as many frames as one chain takes
  for (auto* b : w.barrels) b->gameObject().SetActive(false);
  for (auto _ : state)
    for (int i = 0; i < frames; ++i) w.engine->Frame();
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ChainFramesEmpty)->Unit(benchmark::kMicrosecond);

// Baseline: the blasts' bare work, ten plain square tests over the 60 positions damaging the 50 enemies.
void BM_TenSweepsBare(benchmark::State& state) {
  std::vector<glm::vec3> positions;
  for (int i = 0; i < 10; ++i) positions.push_back({(i % 2) * 0.8f, 0, 20.0f + static_cast<float>(i) * 0.6f});
  for (int i = 0; i < 50; ++i)
    positions.push_back({static_cast<float>(i % 5) - 2.0f, 0, 20.0f + static_cast<float>(i / 5) * 0.5f});
  std::vector<float> health(positions.size(), 1e9f);
  for (auto _ : state) {
    for (size_t k = 0; k < 10; ++k) {
      const glm::vec3 c = positions[k];
      for (size_t i = 10; i < positions.size(); ++i)
        if (std::fabs(positions[i].x - c.x) <= 4 && std::fabs(positions[i].z - c.z) <= 4) health[i] -= 300;
    }
    benchmark::DoNotOptimize(health.data());
  }
}
BENCHMARK(BM_TenSweepsBare)->Unit(benchmark::kMicrosecond);

}  // namespace
