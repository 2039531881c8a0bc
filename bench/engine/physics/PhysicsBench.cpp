// Physics costs at street scale: 100 capsule bodies among 400 static boxes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Baseline.h"
#include "engine/physics/BulletWorld.h"

#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

// The scene both benchmarks share. The fixed seed gives the same layout each time, so runs can be
// compared.
struct Street {
  std::unique_ptr<Engine> engine;
  Street() {
    engine = std::make_unique<Engine>(EngineConfig{});
    SceneManager::RegisterBuilder("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine->Frame();
    RandomGenerator rng(42);
    auto* floor = GameObject::Create("Floor");
    floor->isStatic = true;
    // With a height of 1, this centre puts the floor's top at y = 0. It spans x from -10 to 10 and
    // z from -10 to 210, which holds all the boxes and bodies placed below.
    floor->transform().SetPosition({0, -0.5f, 100});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 220});
    for (int i = 0; i < 400; ++i) {
      auto* box = GameObject::Create("Box");
      box->isStatic = true;
      box->transform().SetPosition({rng.Range(-9.0f, 9.0f), 0.5f, rng.Range(0.0f, 200.0f)});
      box->AddComponent<BoxCollider>()->SetSize({rng.Range(0.5f, 2.0f), 1, rng.Range(0.5f, 2.0f)});
    }
    for (int i = 0; i < 100; ++i) {
      auto* z = GameObject::Create("Zombie");
      // A capsule 1.8 high reaches 0.9 below its centre, so even the lowest start, 1.5, leaves it
      // 0.6 above the floor.
      z->transform().SetPosition(
          {rng.Range(-8.0f, 8.0f), 1.5f + rng.Range(0.0f, 3.0f), rng.Range(0.0f, 200.0f)});
      auto* c = z->AddComponent<CapsuleCollider>();
      c->SetRadius(0.35f);
      c->SetHeight(1.8f);
      auto* rb = z->AddComponent<Rigidbody>();
      rb->SetFreezeRotation(true);
      rb->SetVelocity({0, 0, rng.Range(-2.0f, 2.0f)});
    }
    // The cast benchmark runs no step or frame after this, so the placed transforms have to reach
    // the physics world here.
    Physics::SyncTransforms();
  }
};

// One iteration simulates 1000 x 0.02 = 20 seconds. The street is not reset in between, so each
// iteration carries on from where the last left the bodies.
void BM_Step100BodiesAmong400Boxes(benchmark::State& state) {
  Street street;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Physics::Simulate(0.02f);
  }
  state.SetLabel("1000 steps per iteration");
}
BENCHMARK(BM_Step100BodiesAmong400Boxes)->Unit(benchmark::kMillisecond);

// 1,000 casts returning every hit, against Bullet's own all-hits ray test of the same rays on the
// same world.
void BM_RaycastAll1000(benchmark::State& state) {
  Street street;
  RandomGenerator rng(7);
  struct Ray {
    glm::vec3 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    // The rays run level at 0.6, within the boxes' height of 0 to 1. Starting at z = 150 at most
    // and reaching 50, they end within the street's 200.
    glm::vec3 origin(rng.Range(-8.0f, 8.0f), 0.6f, rng.Range(0.0f, 150.0f));
    rays.push_back({origin, {rng.Range(-0.2f, 0.2f), 0, 1}});
  }
  size_t hits = 0;
  auto cast = [&] {
    for (const Ray& r : rays) hits += Physics::RaycastAll(r.origin, r.direction, 50).size();
  };
  size_t bareHits = 0;
  btCollisionWorld& world = physics_detail::TheWorld().bt();
  auto bare = [&] {
    for (const Ray& r : rays) {
      btVector3 from = physics_detail::B(r.origin);
      // Bullet takes end points, so the direction is normalised first; otherwise a slanted ray
      // would reach further than 50.
      btVector3 to = physics_detail::B(r.origin + glm::normalize(r.direction) * 50.0f);
      // The callback gathers hits as it goes, so each ray needs a fresh one.
      btCollisionWorld::AllHitsRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      bareHits += static_cast<size_t>(cb.m_collisionObjects.size());
    }
  };
  for (auto _ : state) cast();
  // Must come before Compare, which calls cast many more times and would raise hits without
  // raising the iteration count.
  state.counters["hitsPerCast"] =
      benchmark::Counter(static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations())));
  bench::Report(state, bench::Compare(cast, bare, 1000, 5, 0.1));
  benchmark::DoNotOptimize(bareHits);
  state.SetLabel("1000 casts per iteration");
}
BENCHMARK(BM_RaycastAll1000)->Unit(benchmark::kMillisecond);

}  // namespace
