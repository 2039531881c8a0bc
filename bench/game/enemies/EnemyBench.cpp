// One physics step of 100 chasing enemies: each updates its distances to the player, moves toward its
// target point, turns and checks its attack range (the controllers' FixedUpdate), beside the same chase
// arithmetic done plainly over an array.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "bench/Baseline.h"
#include "bench/BenchWorld.h"
#include "bench/game/enemies/BenchEnemyRun.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyRun.h"

namespace {

engine::Engine& World() { return bench::HeadlessEngine(); }

void BM_Enemies100PhysicsStep(benchmark::State& state) {
  World();
  bench::BenchEnemyRun run;
  std::vector<game::SimpleEnemyController*> enemies;
  for (int i = 0; i < 100; ++i) {
    auto* go = engine::GameObject::Create("Man");
    go->SetActive(false);
    go->transform().SetPosition({-5.0f + (i % 10), 0, 30.0f + i * 2.0f});
    auto* e = go->AddComponent<game::SimpleEnemyController>();
    e->ActivateDistance = 1000;
    e->MoveDistance = 1000;
    e->StartAttackingDistance = 1.6f;
    e->BaseMoveSpeeds = {1.5f};
    go->SetActive(true);
    e->Start();
    e->FixedUpdate();  // Wait -> Idle
    e->FixedUpdate();  // Idle -> WakeUp
    e->WakeUpEnd();    // -> Move
    enemies.push_back(e);
  }
  engine::Time::deltaTime = 0.02f;
  // One physics step of every enemy; the street moves along with them so they keep chasing.
  auto path = [&] {
    for (auto* e : enemies) {
      e->FixedUpdate();
      const glm::vec3 p = e->transform().position();
      if (p.z < 10) e->transform().SetPosition({p.x, 0, p.z + 200});
    }
  };
  // The same chase done plainly: distance, target point, a step toward it, the range check.
  struct Z {
    glm::vec3 p;
    float speed;
    bool attack;
  };
  std::vector<Z> zs;
  for (int i = 0; i < 100; ++i) zs.push_back({{-5.0f + (i % 10), 0, 30.0f + i * 2.0f}, 1.5f, false});
  const glm::vec3 player{0, 0, 0};
  auto bare = [&] {
    for (auto& z : zs) {
      glm::vec3 d = player - z.p;
      d.y = 0;
      const float dist = glm::dot(d, d);
      const glm::vec3 target{player.x, 0, player.z * 0.5f + z.p.z * 0.5f};
      z.p += glm::normalize(target - z.p) * z.speed * 0.02f;
      z.attack = dist < 2.56f;
      if (z.p.z < 10) z.p.z += 200;
    }
    benchmark::DoNotOptimize(zs.data());
  };
  for (auto _ : state) path();
  bench::Report(state, bench::Compare(path, bare));
  for (auto* e : enemies) {
    if (e->State() != game::EEnemyState::Move) state.SkipWithError("an enemy left the chase");
  }
  for (auto* e : enemies) engine::Destroy(&e->gameObject());
  World().Frame();
}
BENCHMARK(BM_Enemies100PhysicsStep);

}  // namespace
