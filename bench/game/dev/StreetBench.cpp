// Frame rate of the "Street at night" scene offscreen at 1280x720 (Mesa's software renderer here):
// 100 zombies, 40 props, 4 point lights, rain and effects, at the game's quality levels (Best: the
// renderer's high level; Medium and Low: its low level), each at its render scale from the graphic
// settings book; and at the high level drawn at full size and with each costly effect switched off in
// turn (what it costs is the difference). The bare baseline is the same frame with nothing but the
// camera's clear: the frame's fixed cost. cpuAllMs is the process's CPU time per frame over all
// threads. Run it as the note says: taskset -c 0,1 with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/app/A.h"
#include "game/app/Registration.h"
#include "game/dev/StreetAtNight.h"

namespace {

enum Variant { kFull, kFullSize, kNoShadowMap, kNoPost, kNoPointLights, kNoSpecular, kEmpty };

void RenderStreet(benchmark::State& state, game::EQualityLevel level, Variant variant) {
  game::RegisterAll();
  engine::SceneManager::RegisterBuilder("StreetBench", [variant](engine::Scene& s) {
    engine::RenderSettings::Reset();  // the last variant's switches do not carry over
    game::StreetAtNightOptions o;
    o.zombies = 100;
    o.props = 40;
    o.interface = false;
    if (variant == kEmpty) {
      auto* cam = engine::GameObject::Create("Cam", &s);
      cam->AddComponent<engine::Camera>();
      return;
    }
    game::BuildStreetAtNight(s, o);
    using RS = engine::RenderSettings;
    if (variant == kNoShadowMap) RS::shadows = false;
    if (variant == kNoPost) RS::bloom = RS::vignette = false, RS::edgeTint = 0;
    if (variant == kNoPointLights) RS::pointLights = false;
    if (variant == kNoSpecular) RS::specular = false;
  });
  // The game's quality level: the renderer's level and the render scale from the graphic settings.
  auto res = game::ResolutionForQuality(level, 1280, 720);
  engine::QualitySettings::SetQualityLevel(res.engineQualityLevel);
  const float scale = variant == kFullSize ? 1.0f : game::RenderScaleForQuality(level);
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = "StreetBench";
  engine::Engine eng(cfg);
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  if (!engine::Platform::Init(eng, o)) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  engine::Screen::SetRenderScale(scale);
  for (int i = 0; i < 10; ++i) eng.Frame();  // warm up: shader variants, uploads
  // The process's CPU time over all threads (the renderer's raster threads do most of the work):
  // steadier than the wall clock on a shared machine.
  auto cpuNow = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  const double cpuStart = cpuNow();
  for (auto _ : state) {
    eng.Frame();
    engine::RenderSystem::Finish();
  }
  state.counters["cpuAllMs"] =
      (cpuNow() - cpuStart) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  auto stats = engine::RenderSystem::LastStats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  engine::Platform::Shutdown();
  engine::QualitySettings::SetQualityLevel(1);
}

using game::EQualityLevel;
void BM_BareFrame(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kEmpty); }
void BM_StreetHigh(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kFull); }
void BM_StreetLow(benchmark::State& s) { RenderStreet(s, EQualityLevel::Medium, kFull); }
void BM_StreetLowest(benchmark::State& s) { RenderStreet(s, EQualityLevel::Low, kFull); }
void BM_StreetHighFullSize(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kFullSize); }
void BM_StreetHighNoShadowMap(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kNoShadowMap); }
void BM_StreetHighNoScreenEffects(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kNoPost); }
void BM_StreetHighNoPointLights(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kNoPointLights); }
void BM_StreetHighNoHighlights(benchmark::State& s) { RenderStreet(s, EQualityLevel::Best, kNoSpecular); }
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHigh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetLow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetLowest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoShadowMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoScreenEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoPointLights)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoHighlights)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
