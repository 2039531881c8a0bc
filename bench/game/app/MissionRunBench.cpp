// A story mission played headless from the start scene to its end (mission 1, a walk of 250 m, on
// the bot, seed 7): simulated seconds per wall second, beside the bare baseline of the same
// number of frames of an empty scene on the same engine loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "game/app/Registration.h"
#include "game/app/Startup.h"
#include "game/player/Bot.h"
#include "game/screens/RunReport.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Frames run by `config` and the wall seconds they took.
std::pair<long long, double> Run(engine::EngineConfig config) {
  engine::Engine engine(config);
  engine::Platform::Options po;
  po.mode = engine::RunMode::Headless;
  engine::Platform::Init(engine, po);
  const auto start = std::chrono::steady_clock::now();
  engine.Run();
  const double wall = Seconds(start);
  const long long frames = static_cast<long long>(engine::Time::frameCount);
  engine::Platform::Shutdown();
  return {frames, wall};
}

void BM_StoryMissionStartToEnd(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  const auto dir = std::filesystem::temp_directory_path() / "dreadlane-bench-mission";
  std::filesystem::remove_all(dir);
  engine::Paths::SetDataDir(dir.string(), false);
  engine::Paths::EnsureDataDir();
  game::Startup::OpenDataFolder();
  engine::Random::InitState(7);
  engine::Random::SetSeeded(true);
  engine::Services::UseDesktop(false);
  game::RegisterAll();
  double simPerWall = 0, barePerWall = 0, simSeconds = 0;
  for (auto _ : state) {
    game::Startup::RequestedMission = 1;
    game::Bot::Enabled = true;
    game::RunReport::QuitAtEnd = true;
    engine::EngineConfig config;
    config.mode = engine::RunMode::Headless;
    config.firstScene = "Start";
    config.maxFrames = 60 * 60 * 10;
    const auto [frames, wall] = Run(config);
    simSeconds = static_cast<double>(frames) * config.frameTime;
    simPerWall = simSeconds / wall;
    engine::SceneManager::RegisterBuilder("BenchEmpty", [](engine::Scene&) {});
    engine::EngineConfig bare;
    bare.mode = engine::RunMode::Headless;
    bare.firstScene = "BenchEmpty";
    bare.maxFrames = frames;
    const auto [bareFrames, bareWall] = Run(bare);
    barePerWall = static_cast<double>(bareFrames) * bare.frameTime / bareWall;
  }
  state.counters["sim_s"] = simSeconds;
  state.counters["sim_s_per_wall_s"] = simPerWall;
  state.counters["bare_sim_s_per_wall_s"] = barePerWall;
  state.counters["x_bare"] = barePerWall > 0 ? barePerWall / simPerWall : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoryMissionStartToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
