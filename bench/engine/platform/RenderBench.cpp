// Frame rate of the renderer offscreen at 1280x720 (Mesa's software renderer here): 200 figures of
// six boxes each under fog, plus 50 interface elements.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"

namespace {

// Fills the scene with a fixed layout, so draw calls and triangles can be compared between runs.
// The fog settings are global, not part of the scene.
void BuildBenchScene(engine::Scene& scene, bool withUi) {
  engine::RenderSettings::fog = true;
  engine::RenderSettings::SetLinearFog(10, 70);
  auto* cam = engine::GameObject::Create("Camera", &scene);
  cam->AddComponent<engine::Camera>()->farClipPlane = 150;
  cam->transform().SetPosition({0, 6, -8});
  cam->transform().SetEulerAngles({20, 0, 0});
  auto* sun = engine::GameObject::Create("Sun", &scene);
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles({50, -30, 0});
  for (int i = 0; i < 200; ++i) {
    auto* z = engine::GameObject::Create("Figure", &scene);
    engine::MeshBuilders::FigureStyle st;
    st.shirt = {0.2f + (i % 5) * 0.15f, 0.3f, 0.4f, 1};
    engine::MeshBuilders::Figure(*z, st);
    // Ten figures to a row, twenty rows; i / 10 is meant as whole-number division. Figure 37 is in
    // column 7, row 3, at x = 5, z = 9.5. The last row, at z = 49.5, is under 60 from the camera,
    // so the fog, which ends at 70, does not hide it fully.
    z->transform().SetPosition({-9.0f + (i % 10) * 2.0f, 0, 2.0f + (i / 10) * 2.5f});
    z->transform().SetEulerAngles({0, 180.0f + i * 7.0f, 0});
  }
  if (!withUi) return;
  namespace Ui = engine::Ui;
  auto* canvas = Ui::CreateCanvas("Hud", 0, &scene);
  for (int i = 0; i < 50; ++i) {
    // Ten columns, five rows, measured from the top left, so y goes down as it gets more negative.
    // Element 23 sits at x = 20 + 3 * 124 = 392, y = -20 - 2 * 60 = -140. The steps of 124 and 60
    // leave gaps of 14 and 16 around the 110 x 44 elements.
    auto* r = Ui::CreateRect(canvas->transform(), "E" + std::to_string(i), {0, 1},
                             {20.0f + (i % 10) * 124, -20.0f - (i / 10) * 60}, {110, 44});
    r->pivot = {0, 1};
    if (i % 2 == 0)
      Ui::AddImage(*r, {0.1f, 0.1f, 0.15f, 0.7f});
    else
      Ui::AddText(*r, "Kills " + std::to_string(i * 7), 22, {1, 1, 1, 1});
  }
}

// The order matters: the component kinds and the builder are registered before the engine that
// names the scene as its first, and the platform is started on that engine before any frame runs.
void RenderScene(benchmark::State& state, const std::string& name,
                 std::function<void(engine::Scene&)> build) {
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  engine::SceneManager::RegisterBuilder(name, std::move(build));
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = name;
  engine::Engine eng(cfg);
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  // SkipWithError only marks the run as failed and does not leave the function, so the return is
  // needed to keep frames from running without a renderer.
  if (!engine::Platform::Init(eng, o)) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  for (int i = 0; i < 5; ++i) eng.Frame();  // warm up: uploads, glyphs
  for (auto _ : state) {
    eng.Frame();
    // Waits for the drawing to complete, so an iteration covers the whole frame and not just
    // handing over its commands.
    engine::RenderSystem::Finish();
  }
  auto stats = engine::RenderSystem::LastStats();
  // A rate counter is divided by the elapsed time, which UseRealTime makes wall-clock time: 120
  // frames in 2 seconds give 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  engine::Platform::Shutdown();
}

void RenderFrames(benchmark::State& state, bool withUi) {
  RenderScene(state, withUi ? "BenchScene" : "BenchScene3D",
              [withUi](engine::Scene& s) { BuildBenchScene(s, withUi); });
}

void BM_Render200FiguresAnd50Elements(benchmark::State& state) { RenderFrames(state, true); }
void BM_Render200Figures(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_Render200FiguresAnd50Elements)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same at the low level: no shadow map, no screen effects, as the renderer drew before them.
void BM_Render200FiguresLowLevel(benchmark::State& state) {
  // The level is global, so it is set before the scene is built and put back to 1 for the
  // benchmarks that run afterwards.
  engine::QualitySettings::SetQualityLevel(0);
  RenderFrames(state, false);
  engine::QualitySettings::SetQualityLevel(1);
}
BENCHMARK(BM_Render200FiguresLowLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render200Figures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory over a few thousand offscreen frames: each frame is fenced (RenderSystem::EndFrame), so the
// resident size after 3,000 frames stays where it was after 300. The bare baseline finishes every
// frame outright (glFinish), which cannot queue anything.
long ResidentKb() {
  // The second number in statm is the resident size in pages, counted here as 4 KB each: 25,000
  // pages give 100,000. The first is read only to get past it. The result is 0 if the file cannot
  // be opened or read.
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

void OffscreenMemory(benchmark::State& state, bool finishEach) {
  engine::RegisterRenderComponents();
  engine::SceneManager::RegisterBuilder("MemoryScene", [](engine::Scene& s) { BuildBenchScene(s, false); });
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = "MemoryScene";
  engine::Engine eng(cfg);
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  o.width = 320;
  o.height = 180;
  if (!engine::Platform::Init(eng, o)) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  long early = 0, late = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3000; ++i) {
      eng.Frame();
      if (finishEach) engine::RenderSystem::Finish();
      // Index 299 is the 300th frame. Taking the first reading here keeps start-up allocations out
      // of the growth, which covers the remaining 2,700 frames.
      if (i == 299) early = ResidentKb();
    }
    late = ResidentKb();
  }
  state.counters["rssAfter300Kb"] = static_cast<double>(early);
  state.counters["growthTo3000Kb"] = static_cast<double>(late - early);
  engine::Platform::Shutdown();
}
void BM_OffscreenMemory3000Frames(benchmark::State& state) { OffscreenMemory(state, false); }
void BM_OffscreenMemory3000FramesFinishedBaseline(benchmark::State& state) { OffscreenMemory(state, true); }
// The count is fixed at one because each iteration overwrites both readings; a second would take
// its early figure from a process that had already run 3,000 frames.
BENCHMARK(BM_OffscreenMemory3000Frames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OffscreenMemory3000FramesFinishedBaseline)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
