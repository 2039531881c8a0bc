// Cost of one bus publication.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/Baseline.h"
#include "core/bus/BusEventManager.h"

namespace {

struct BenchEvent : core::IGlobalEvent {
  float Damage = 1;
};

// One event to 10 subscribers (the mission judge, the run controller and the screens listen to a few types).
void BM_PublishTo10Subscribers(benchmark::State& state) {
  std::vector<int> subscribers(10);
  std::vector<core::BusSubscription> subs;
  float total = 0;
  for (int i = 0; i < 10; ++i) {
    subs.push_back(core::SubscribeScoped<BenchEvent>(
        &subscribers[static_cast<std::size_t>(i)], [&](const BenchEvent& e) { total += e.Damage; }, i % 3));
  }
  BenchEvent e;
  for (auto _ : state) core::Publish(nullptr, e);
  // Bare: the same ten handlers called as plain std::function objects.
  std::vector<std::function<void(const BenchEvent&)>> handlers(
      10, [&](const BenchEvent& ev) { total += ev.Damage; });
  auto bare = [&] {
    for (auto& h : handlers) h(e);
  };
  bench::Report(state, bench::Compare([&] { core::Publish(nullptr, e); }, bare));
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishTo10Subscribers);

void BM_PublishToNobody(benchmark::State& state) {
  BenchEvent e;
  for (auto _ : state) core::Publish(nullptr, e);
}
BENCHMARK(BM_PublishToNobody);

}  // namespace
