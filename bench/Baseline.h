#pragma once
// Puts a hot path beside its bare baseline (the same work done plainly) in one run: both are timed
// in alternating rounds, the best round of each counts, and the benchmark reports both per item and
// their ratio ("x_bare"), so one run shows how close the path is to its limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench {

struct Comparison {
  double ns = 0;      // the path, per item
  double bareNs = 0;  // the bare baseline, per item
  double Ratio() const { return bareNs > 0 ? ns / bareNs : 0; }
};

namespace detail {
// Nanoseconds per call of `f`, over about `seconds` of calls.
template <class F>
double TimeRound(F& f, double seconds) {
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  Clock::time_point now;
  do {
    for (int i = 0; i < 64; ++i) f();  // the clock read spread thin over the calls
    calls += 64;
    now = Clock::now();
  } while (now < end);
  return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}
}  // namespace detail

// Times `path` and `bare` (each doing `items` items per call) in `rounds` alternating rounds.
template <class P, class B>
Comparison Compare(P&& path, B&& bare, double items = 1, int rounds = 7, double roundSeconds = 0.03) {
  Comparison c{1e300, 1e300};
  path();
  bare();
  for (int r = 0; r < rounds; ++r) {
    c.ns = std::min(c.ns, detail::TimeRound(path, roundSeconds) / items);
    c.bareNs = std::min(c.bareNs, detail::TimeRound(bare, roundSeconds) / items);
  }
  return c;
}

// The comparison as counters of `state`.
inline void Report(benchmark::State& state, const Comparison& c) {
  state.counters["ns"] = c.ns;
  state.counters["bare_ns"] = c.bareNs;
  state.counters["x_bare"] = c.Ratio();
}

}  // namespace bench
