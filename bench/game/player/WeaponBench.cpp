// The fight's hot paths at street scale: one targeting search over 100 registered field objects, and
// one shotgun shot (nine rays, each with every hit) into a crowd of 100 enemies. Each beside its
// bare baseline: the same score arithmetic over a plain array, and the same nine ray casts alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Baseline.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/Weapon.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace {
using namespace game;

// Order matters in the constructor: the scene is loaded and one frame run before any object is
// created, and the weapon exists before the targeting component receives it. The lambda stored in
// the static FieldObjects captures this, so an instance must stay at its address while searches
// run; both benchmarks keep it as a plain local.
struct Crowd {
  std::unique_ptr<engine::Engine> engine;
  std::vector<IFieldObject*> objects;
  std::vector<glm::vec3> positions;
  PlayerTargeting* targeting = nullptr;
  Weapon* shotgun = nullptr;
  FixedAim aim;
  Crowd() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
    engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    engine->Frame();
    AddCamera();
    // The fixed seed gives both benchmarks, and repeated runs, the same crowd, so timings stay
    // comparable.
    engine::RandomGenerator rng(7);
    for (int i = 0; i < 100; ++i) {
      DummyTarget* t = AddTarget(rng.Range(-4.0f, 4.0f), rng.Range(2.0f, 30.0f));
      // Large enough that repeated timed shots don't thin out the crowd between samples.
      t->health = 1e9f;
      objects.push_back(t);
      // A copy taken at creation, with index i here and in objects meaning the same target. The
      // bare search reads only this copy, so it matches the real one only while the targets stand
      // still.
      positions.push_back(t->transform().position());
    }
    PlayerTargeting::FieldObjects = [this] { return &objects; };
    auto* player = engine::GameObject::Create("Player");
    WeaponParams p;
    p.WeaponType = EWeaponType::Shotgun;
    // The bare shot passes the literal 40 to RaycastAll, so change the two together; otherwise the
    // sides cast rays of different length.
    p.Distance = 40;
    p.ShootProjectiles = 9;
    p.spreadAngle = 22;
    p.penetrateZombiesCount = 3;
    shotgun = MakeWeapon(p, "Shotgun");
    targeting = player->AddComponent<PlayerTargeting>();
    targeting->markerTemplate.clear();
    targeting->SetWeapon(shotgun);
    // The targets were placed after the only frame, and the rays are cast without running another,
    // so their positions have to reach the physics world here.
    engine::Physics::SyncTransforms();
  }
};

void BM_TargetingOver100FieldObjects(benchmark::State& state) {
  Crowd crowd;
  PlayerTargeting& t = *crowd.targeting;
  // The same object under a second name: the bare loop evaluates the very curves the search uses,
  // leaving only the surrounding work to differ.
  const auto& curves = t;
  auto bare = [&] {
    // The same score by hand over plain positions: no validity checks, no interface calls.
    float best = 0;
    int winner = -1;
    for (std::size_t i = 0; i < crowd.positions.size(); ++i) {
      const glm::vec3 d = crowd.positions[i];
      // Besides dropping targets behind or level with the player, this keeps the division by d.z
      // below away from zero.
      if (d.z < 0.5f) continue;
      const float dx = std::abs(d.x);
      // The factors multiply, so a single zero rules a target out. For x = 3, z = 4 the curves are
      // read at about 36.87 degrees, distance 5 and side offset 3.
      const float s = curves.AngleToMultiplayer.Evaluate(std::atan(dx / d.z) * 57.29578f) *
                      curves.DistanceToMultiplayer.Evaluate(std::sqrt(d.x * d.x + d.z * d.z)) *
                      curves.OffsetXToMultiplayer.Evaluate(dx) * curves.ResistToMultiplayer.Evaluate(1);
      // Strictly greater, so the earlier target wins a tie, and winner stays -1 if no score is
      // above zero.
      if (s > best) {
        best = s;
        winner = static_cast<int>(i);
      }
    }
    benchmark::DoNotOptimize(winner);
  };
  auto path = [&] { benchmark::DoNotOptimize(t.FindEnemy(t.GetMaxTargetDistance())); };
  for (auto _ : state) bench::Report(state, bench::Compare(path, bare, 100));
  state.SetLabel("per field object");
}
BENCHMARK(BM_TargetingOver100FieldObjects)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ShotgunShotInto100Enemies(benchmark::State& state) {
  Crowd crowd;
  Weapon& w = *crowd.shotgun;
  IFieldObject* target = crowd.objects[0];
  // Worked out once before timing, so the bare side pays for the casts and not for finding
  // directions.
  const Weapon::Rays rays = w.GetProjectileRays(target);
  auto bare = [&] {
    for (const glm::vec3& d : rays.directions)
      benchmark::DoNotOptimize(engine::Physics::RaycastAll(rays.origin, d, 40));
  };
  auto path = [&] { benchmark::DoNotOptimize(w.FireProjectile(target, &crowd.aim)); };
  for (auto _ : state) bench::Report(state, bench::Compare(path, bare, 1));
  state.SetLabel("per shot of 9 rays");
}
BENCHMARK(BM_ShotgunShotInto100Enemies)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
