// Frame rate of the "Street at night" scene offscreen at 1280x720 (Mesa's software renderer here):
// 100 zombies, 40 props, 4 point lights, rain and effects, at both quality levels, and at the high
// level with each costly effect switched off in turn (what it costs is the difference). The bare
// baseline is the same scene with nothing but the camera's clear: the frame's fixed cost.
// Run it as the note says: taskset -c 0,1 with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/app/Registration.h"
#include "game/dev/StreetAtNight.h"

namespace {

enum Variant { kFull, kNoShadowMap, kNoPost, kNoPointLights, kNoSpecular, kEmpty };

void RenderStreet(benchmark::State& state, int quality, Variant variant) {
  game::RegisterAll();
  engine::SceneManager::RegisterBuilder("StreetBench", [variant](engine::Scene& s) {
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
  engine::QualitySettings::SetQualityLevel(quality);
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
  for (int i = 0; i < 10; ++i) eng.Frame();  // warm up: shader variants, uploads
  for (auto _ : state) {
    eng.Frame();
    engine::RenderSystem::Finish();
  }
  auto stats = engine::RenderSystem::LastStats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  engine::Platform::Shutdown();
  engine::QualitySettings::SetQualityLevel(1);
}

void BM_StreetHigh(benchmark::State& s) { RenderStreet(s, 1, kFull); }
void BM_StreetLow(benchmark::State& s) { RenderStreet(s, 0, kFull); }
void BM_StreetHighNoShadowMap(benchmark::State& s) { RenderStreet(s, 1, kNoShadowMap); }
void BM_StreetHighNoScreenEffects(benchmark::State& s) { RenderStreet(s, 1, kNoPost); }
void BM_StreetHighNoPointLights(benchmark::State& s) { RenderStreet(s, 1, kNoPointLights); }
void BM_StreetHighNoHighlights(benchmark::State& s) { RenderStreet(s, 1, kNoSpecular); }
void BM_BareFrame(benchmark::State& s) { RenderStreet(s, 1, kEmpty); }
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHigh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetLow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoShadowMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoScreenEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoPointLights)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetHighNoHighlights)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
