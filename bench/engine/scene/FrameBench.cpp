// The cost of the engine's frame loop: 100 to 10,000 active objects with one per-frame component,
// beside a plain loop calling the same components' Update; 1,000 objects each with a per-frame
// component and a running sequence; and the dispatch of one physics step to 1,000 FixedUpdate
// components.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Baseline.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace {

struct Mover : engine::Component {
  float x = 0;
  int steps = 0;
  void Update() override { x += engine::Time::deltaTime; }
  void FixedUpdate() override { ++steps; }
};

engine::Routine Ticker(int& n) {
  for (;;) {
    ++n;
    co_await engine::WaitFrame{};
  }
}

// Overrides only Update, as most per-frame components of the run do.
struct Walker : engine::Component {
  float x = 0;
  void Update() override { x += engine::Time::deltaTime; }
};

// A whole engine frame (60 frames a second, so a physics step on most frames) over `count` objects
// with one Walker each, against the bare loop: one virtual Update call on each of the same Walkers.
void BM_FrameOneUpdatePerObject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::SceneManager::RegisterBuilder("BenchWalkers", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) engine::GameObject::Create("Obj", &s)->AddComponent<Walker>();
  });
  engine::EngineConfig cfg;
  cfg.firstScene = "BenchWalkers";
  cfg.frameTime = 1.0 / 60.0;
  engine::Engine eng(cfg);
  eng.Frame();
  eng.Frame();
  std::vector<engine::Component*> walkers;
  for (auto* w : engine::SceneManager::ActiveScene()->FindObjectsOfType<Walker>()) walkers.push_back(w);
  auto bare = [&] {
    for (engine::Component* c : walkers) c->Update();
    benchmark::ClobberMemory();
  };
  for (auto _ : state) eng.Frame();
  bench::Report(state, bench::Compare([&] { eng.Frame(); }, bare, count));
  state.counters["objects"] = count;
}
BENCHMARK(BM_FrameOneUpdatePerObject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BuildWorld(int count, int& ticks, bool withSequences) {
  engine::SceneManager::RegisterBuilder("Bench", [count, &ticks, withSequences](engine::Scene& s) {
    for (int i = 0; i < count; ++i) {
      auto* m = engine::GameObject::Create("Obj", &s)->AddComponent<Mover>();
      if (withSequences) m->StartRoutine(Ticker(ticks));
    }
  });
}

void BM_Frame1000ObjectsWithSequences(benchmark::State& state) {
  int ticks = 0;
  BuildWorld(1000, ticks, true);
  engine::EngineConfig cfg;
  cfg.firstScene = "Bench";
  cfg.frameTime = 1.0 / 60.0;
  engine::Engine eng(cfg);
  eng.Frame();
  for (auto _ : state) eng.Frame();
  state.counters["objects"] = 1000;
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame1000ObjectsWithSequences)->Unit(benchmark::kMicrosecond);

// One physics step per frame (frame time == fixed step), no sequences: the step dispatch plus the
// rest of the frame; compare with the same frame at time scale 0 (no step).
void BM_PhysicsStepDispatch1000(benchmark::State& state) {
  int ticks = 0;
  BuildWorld(1000, ticks, false);
  engine::EngineConfig cfg;
  cfg.firstScene = "Bench";
  cfg.frameTime = 0.02;
  engine::Engine eng(cfg);
  eng.Frame();
  bool step = state.range(0) == 1;
  engine::Time::SetTimeScale(step ? 1.0f : 0.0f);
  auto movers = engine::SceneManager::ActiveScene()->FindObjectsOfType<Mover>();
  int before = movers.front()->steps;
  for (auto _ : state) eng.Frame();
  state.counters["steps_per_frame"] =
      static_cast<double>(movers.front()->steps - before) / static_cast<double>(state.iterations());
  engine::Time::SetTimeScale(1);
}
BENCHMARK(BM_PhysicsStepDispatch1000)->Arg(0)->Arg(1)->ArgNames({"step"})->Unit(benchmark::kMicrosecond);

}  // namespace
