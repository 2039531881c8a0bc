// Costs of the reactive values on the paths screens take every frame.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/Baseline.h"
#include "core/jet/FloatJet.h"
#include "core/jet/StringJet.h"

namespace {

// Screens set their jets every frame; an unchanged value must cost one comparison.
void BM_FloatJetSetUnchanged(benchmark::State& state) {
  core::FloatJet jet(1.5f);
  int calls = 0;
  auto u = jet.OnChanged.Subscribe([&] { ++calls; });
  auto t = jet.OnValueChanged.Subscribe([&](float) { ++calls; });
  float value = 1.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    jet.Set(value);
  }
  if (calls != 0) state.SkipWithError("unchanged value notified");
}
BENCHMARK(BM_FloatJetSetUnchanged);

// A real change with one untyped and one typed listener.
void BM_FloatJetSetChanged(benchmark::State& state) {
  core::FloatJet jet;
  int calls = 0;
  auto u = jet.OnChanged.Subscribe([&] { ++calls; });
  auto t = jet.OnValueChanged.Subscribe([&](float) { ++calls; });
  float value = 0;
  for (auto _ : state) {
    value += 1.0f;
    jet.Set(value);
  }
  // Bare: a plain field, a comparison and the two listeners as std::function calls.
  float plain = 0;
  std::function<void()> untyped = [&] { ++calls; };
  std::function<void(float)> typed = [&](float) { ++calls; };
  bench::Report(state, bench::Compare(
                           [&] {
                             value += 1.0f;
                             jet.Set(value);
                           },
                           [&] {
                             value += 1.0f;
                             benchmark::DoNotOptimize(value);
                             if (plain == value) return;
                             plain = value;
                             untyped();
                             typed(plain);
                           }));
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FloatJetSetChanged);

void BM_StringJetSetUnchanged(benchmark::State& state) {
  core::StringJet jet("Kills: 12");
  const core::NullableText same = std::string("Kills: 12");
  for (auto _ : state) jet.Set(same);
}
BENCHMARK(BM_StringJetSetUnchanged);

}  // namespace
