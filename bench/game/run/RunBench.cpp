// The run's per-frame cost: one frame of the run (player movement, level spawner, run controller)
// with 200 registered field objects; area damage over that list; and a headless minute of mission 1
// (simulated seconds per wall second). Each beside a baseline of the same work done plainly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/storage/PrefStore.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/app/GlobalState.h"
#include "game/app/Registration.h"
#include "game/app/Startup.h"
#include "game/player/Autopilot.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPosition.h"
#include "game/run/IFieldObject.h"
#include "game/run/LevelController.h"
#include "game/run/LevelSpawner.h"
#include "game/screens/RunReport.h"

namespace {

using namespace game;

// A field object that only takes damage.
class BenchField final : public engine::Component, public IFieldObject {
 public:
  float health = 1e9f;
  void OnEnable() override {
    if (auto* lc = A::LevelController.Get()) lc->OnSpawnZombie(*this);
  }
  void OnDisable() override {
    if (auto* lc = A::LevelController.Get()) lc->OnRemoveZombie(*this);
  }
  EFieldObject FieldObjectType() const override { return EFieldObject::Man; }
  bool IsDead() const override { return false; }
  // Only the damage value is passed on, so the rest of the hit has no effect on this object.
  bool ApplyWeaponDamage(const HitInfo& h) override { return ApplyAbstractDamage(h.Damage); }
  bool ApplyAbstractDamage(float d) override {
    health -= d;
    return false;
  }
  void ApplyBlowDamage(float d, bool) override { health -= d; }
  float GetHealth() const override { return health; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override { return transform().position(); }
  bool IsWaitDeathFrame() const override { return false; }
  bool IsActive() const override { return true; }
  float GetMultiplierPriority() const override { return 1; }
  float GetDangerScore() const override { return 1; }
  float GetDamageMultiplier(EWeaponType) const override { return 1; }
};

// A small playable run: three generated blocks, a player and 200 field objects, already moving
// once the constructor returns. Templates and the scene builder are registered before the engine
// is created, because its config names that scene as the first. The builder captures this and
// fills in lc, so the instance must not move.
struct RunWorld {
  std::unique_ptr<engine::Engine> engine;
  LevelController* lc = nullptr;
  RunWorld() {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    RegisterAll();
    for (int i = 0; i < 3; ++i) {
      // The extra pair of braces makes "components" an array holding one object. The three flags
      // depend on i, so B0 is the start block, B1 the middle one and B2 the end.
      nlohmann::json block = {{"name", "B" + std::to_string(i)},
                              {"components",
                               {{{"type", "Block"},
                                 {"entryWidth", 10},
                                 {"exitWidth", 10},
                                 {"width", 10},
                                 {"isStartBlock", i == 0},
                                 {"isMiddleBlock", i == 1},
                                 {"isEndBlock", i == 2}}}}};
      // The sector below lists these names as literals, so the prefix and numbering must agree
      // with it.
      engine::Templates::RegisterTemplate("Bench/B" + std::to_string(i), block);
    }
    engine::SceneManager::RegisterBuilder("RunBench", [this](engine::Scene& s) {
      auto* p = engine::GameObject::Create("Player", &s);
      auto* body = p->AddComponent<engine::Rigidbody>();
      // No floor collider is set up in this scene, so gravity is off and the height frozen to keep
      // the player from falling.
      body->SetUseGravity(false);
      body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
      p->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.8f, 0.6f});
      p->AddComponent<PlayerHealth>();
      p->AddComponent<PlayerMovement>();
      A::Player = p->AddComponent<Player>();
      A::PlayerPosition = std::make_shared<PlayerPosition>();
      lc = engine::GameObject::Create("LC", &s)->AddComponent<LevelController>();
      // Must be set before the field objects below are enabled: their OnEnable looks the
      // controller up here, and without it they would not be listed.
      A::LevelController = lc;
      auto* ls = engine::GameObject::Create("Level", &s)->AddComponent<LevelSpawner>();
      Sector sector;
      sector.name = "Bench";
      sector.blocks = {"Bench/B0", "Bench/B1", "Bench/B2"};
      ls->sectors = {sector};
      ls->Init(60);
      for (int i = 0; i < 200; ++i) {
        auto* f = engine::GameObject::Create("F", &s);
        // x runs from -5 to 4 and z from 10 to 109.5. The plain area damage baseline repeats this
        // formula, so keep both the same.
        f->transform().SetPosition({(i % 10) - 5.0f, 0, 10.0f + i * 0.5f});
        f->AddComponent<BenchField>();
      }
    });
    engine::EngineConfig c;
    c.firstScene = "RunBench";
    engine = std::make_unique<engine::Engine>(c);
    // The scene builder sets A::Player, so Go() can only be called once the first scene has been
    // built.
    engine->Frame();
    Global::RunInProgress = true;
    A::Player->Go();
  }
  ~RunWorld() {
    // The scene is torn down before the global state is reset, because the field objects still
    // look up the controller when they are disabled.
    engine.reset();
    GlobalState::Reset();
  }
};

void BM_RunFrame200Objects(benchmark::State& state) {
  RunWorld w;
  // The run carries on from one iteration to the next, so the timing averages over a moving player
  // and not over one repeated frame.
  for (auto _ : state) w.engine->Frame();
  // Read from the controller's own list, so it shows how many objects were really registered when
  // the loop ended.
  state.counters["objects"] = static_cast<double>(w.lc->GetObjectsList().size());
}
BENCHMARK(BM_RunFrame200Objects)->Unit(benchmark::kMicrosecond);

// Baseline: an empty headless frame.
void BM_EmptyFrame(benchmark::State& state) {
  engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
  engine::EngineConfig c;
  c.firstScene = "Empty";
  engine::Engine e(c);
  // One frame outside the loop keeps loading the scene out of the timing.
  e.Frame();
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_AreaDamage200(benchmark::State& state) {
  RunWorld w;
  // The centre at z = 40, the range 6 and the damage 1 reappear as literals in the baseline. No
  // frame runs inside the loop, so the objects keep their places.
  for (auto _ : state) w.lc->TakeBlowDamage({0, 0, 40}, 6, 1, 3, 0, false, false);
}
BENCHMARK(BM_AreaDamage200)->Unit(benchmark::kMicrosecond);

// Baseline: the same square test over 200 plain positions, damaging those in range.
void BM_AreaDamagePlain200(benchmark::State& state) {
  std::vector<glm::vec3> pos;
  std::vector<float> health(200, 1e9f);
  for (int i = 0; i < 200; ++i) pos.push_back({(i % 10) - 5.0f, 0, 10.0f + i * 0.5f});
  for (auto _ : state) {
    // Every x lies within 6 of the centre, so z decides: 34 to 46 are the indices 48 to 72, which
    // makes 25 of the 200 positions hit.
    for (size_t i = 0; i < pos.size(); ++i)
      if (std::fabs(pos[i].x) <= 6 && std::fabs(pos[i].z - 40) <= 6) health[i] -= 1;
    benchmark::DoNotOptimize(health.data());
  }
}
BENCHMARK(BM_AreaDamagePlain200)->Unit(benchmark::kMicrosecond);

// A minute of mission 1 played by the autopilot through Start, Loading and Run, headless.
void BM_HeadlessMinuteMission1(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  // The process id keeps benchmarks running at the same time from sharing, or deleting, each
  // other's saved data.
  const auto dir = std::filesystem::temp_directory_path() / ("dl_runbench_" + std::to_string(::getpid()));
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    // Each iteration starts without saved data. The directory is set before the store is reopened
    // so that the store reads the new place, and the mission and autopilot are set after the reset
    // so that it can't undo them.
    std::filesystem::remove_all(dir);
    GlobalState::Reset();
    engine::Paths::SetDataDir(dir);
    engine::PrefStore::Reopen();
    RegisterAll();
    Startup::RequestedMission = 1;
    Autopilot::Enabled = true;
    engine::EngineConfig c;
    c.firstScene = "Start";
    // 3600 frames are one minute at 60 frames a second; ten more are added on top.
    c.maxFrames = 3600 + 10;
    const auto t0 = std::chrono::steady_clock::now();
    {
      // The inner scope destroys the engine before the clock is read, so wall time covers
      // start-up, play and teardown but not the clearing of the directory.
      engine::Engine e(c);
      e.Run();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += RunReport::Current().seconds;
    state.counters["metres"] = RunReport::Current().meters;
  }
  // Both sums run over all iterations: 120 simulated seconds in 4 wall seconds would give 30. The
  // metres counter, in contrast, keeps only the last iteration's value.
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  // The flag is global and would otherwise stay on for benchmarks run later in the same process.
  Autopilot::Enabled = false;
  GlobalState::Reset();
  engine::PrefStore::Reopen();
  std::filesystem::remove_all(dir);
}
// The count is fixed because each iteration plays a whole mission minute; left alone, the library
// would choose its own.
BENCHMARK(BM_HeadlessMinuteMission1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
