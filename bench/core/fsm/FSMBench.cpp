// Costs of the enemies' state machines, beside the same hooks called plainly.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/Baseline.h"
#include "core/fsm/FSM.h"

namespace {

enum class EEnemyState { Idle, Move, Attack, Hit, Dead };
DL_ENUM_NAMES(EEnemyState, Idle, Move, Attack, Hit, Dead)

// One tick of an enemy-like machine: the current state's tick hook.
void BM_FSMTick(benchmark::State& state) {
  core::FSM<> fsm;
  int counter = 0;
  for (auto s : engine::meta::EnumValues<EEnemyState>()) fsm.AddState(s)->OnTick = [&counter] { ++counter; };
  fsm.AddTransition(EEnemyState::Attack)->OnlyFrom({EEnemyState::Move});
  fsm.AddTransition(EEnemyState::Dead);
  fsm.StartRestart(EEnemyState::Move);
  for (auto _ : state) fsm.Tick();
  // Bare: the current state's hook as one plain std::function call.
  std::function<void()> hook = [&counter] { ++counter; };
  bench::Report(state, bench::Compare([&] { fsm.Tick(); }, [&] { hook(); }));
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FSMTick);

// A guarded transition and back: two CallTransition with hooks.
void BM_FSMCallTransition(benchmark::State& state) {
  core::FSM<> fsm;
  for (auto s : engine::meta::EnumValues<EEnemyState>()) fsm.AddState(s);
  fsm.AddTransition(EEnemyState::Attack)->OnlyFrom({EEnemyState::Move});
  fsm.AddTransition(EEnemyState::Move)->OnlyFrom({EEnemyState::Attack});
  fsm.StartRestart(EEnemyState::Move);
  for (auto _ : state) {
    fsm.CallTransition(EEnemyState::Attack);
    fsm.CallTransition(EEnemyState::Move);
  }
}
BENCHMARK(BM_FSMCallTransition);

}  // namespace
