// The mission judge's handling of one run event: an ammunition box picked up, published on the bus
// to the registered judge (progress, the display callback, the completion check), beside the bare
// baseline of the same progress kept by a plain function call.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/Baseline.h"
#include "core/bus/BusEventManager.h"
#include "core/root/BaseA.h"
#include "game/app/Global.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/missions/MissionJudgeLogic.h"

namespace {
using namespace game;

void BM_JudgeTakesOneEvent(benchmark::State& state) {
  auto holder = std::make_shared<MissionParamsHolder>();
  holder->Mission.Tasks = {MissionTask(EMissionType::TakeNAmmoBoxes, 1e12f, "", 10)};
  holder->Mission.SideTask = MissionTask(EMissionType::TakeNAmmoBoxes, 1e12f, "", 5);
  Global::SetCurrentMission(holder);
  auto& judge = core::BaseA::RegisterLogic(std::make_unique<MissionJudgeLogic>());
  float shown = 0;
  judge.MainUpdatedNProgress = [&](float v) { shown = v; };
  const EventTakeAmmoBox event;
  float bare = 0, bareShown = 0;
  auto bareCall = [&](float added) {
    bare += added;
    bareShown = bare;
  };
  benchmark::DoNotOptimize(bareCall);
  bench::Comparison c;
  for (auto _ : state)
    c = bench::Compare([&] { core::Publish<EventTakeAmmoBox>(nullptr, event); },
                       [&] {
                         bareCall(1);
                         benchmark::DoNotOptimize(bareShown);
                       });
  bench::Report(state, c);
  benchmark::DoNotOptimize(shown);
  state.SetLabel("per event");
  core::BaseA::UnregisterLogic<MissionJudgeLogic>();
}
BENCHMARK(BM_JudgeTakesOneEvent)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
