/*
 * Drives the game one frame at a time: the clock feeds the time values, scaled time feeds the
 * physics accumulator, and each phase runs over the persistent scene and then the active one.
 * Subsystems join through hook tables that share one id counter. A quit request only sets a flag,
 * which is acted on once the frame's phases are done. The free functions at the end reach the
 * current engine through one global pointer and fall back to defaults without it.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Calls every hook present when the pass begins and still present when its turn comes (a hook may
// remove itself or another one; hooks added meanwhile wait for the next pass).
template <class Map, class... Args>
void CallAll(Map& hooks, const char* what, Args... args) {
  // The ids are copied first because a hook may change the map while it runs. Each one is looked
  // up again before its call, so a hook removed by an earlier one is skipped.
  std::vector<int> ids;
  ids.reserve(hooks.size());
  for (auto& [id, h] : hooks) ids.push_back(id);
  for (int id : ids) {
    auto it = hooks.find(id);
    if (it == hooks.end()) continue;
    auto h = it->second;  // a copy: removing itself must not destroy the function it runs in
    CallHook(nullptr, what, [&] { h(args...); });
  }
}

void ForEachScene(const std::function<void(Scene&)>& f) {
  f(SceneManager::PersistentScene());
  if (auto* s = SceneManager::ActiveScene()) f(*s);
}
}  // namespace

const char* RunModeName(RunMode mode) {
  switch (mode) {
    case RunMode::Windowed:
      return "windowed";
    case RunMode::Offscreen:
      return "offscreen";
    default:
      return "headless";
  }
}

// The order matters: the time values are reset and the clock chosen before the calendar, which
// reads that clock, and before the first scene is requested.
Engine::Engine(EngineConfig config) : _config(std::move(config)) {
  if (g_current) Log::Error("A second Engine was created; the first one is replaced");
  g_current = this;
  Time::ResetAll();
  if (_config.clock) {
    _clock = _config.clock;
  } else {
    _ownClock = std::make_unique<ManualClock>();
    _clock = _ownClock.get();
  }
  // Taking the clock's present reading as the baseline keeps time that passed before the engine
  // existed out of the first frame's delta.
  _lastReal = _clock->Seconds();
  if (_config.calendarStart) Calendar::Use(std::make_shared<ClockCalendar>(*_config.calendarStart, *_clock));
  if (!_config.firstScene.empty()) SceneManager::LoadScene(_config.firstScene);
}

Engine::~Engine() {
  // Scenes go first, while this engine is still the current one, so code run by the shutdown can
  // still reach it. The calendar is put back before the members, and with them an owned clock, are
  // freed.
  SceneManager::Shutdown();
  if (_config.calendarStart) Calendar::Reset();
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// The comma expression stores the hook under the present id, then returns that id and advances the
// counter. Ids are unique across all five tables, so RemoveHook can try each table without hitting
// a foreign hook.
int Engine::AddBeginFrame(Hook h) { return _begin.emplace(_nextHook, std::move(h)), _nextHook++; }
int Engine::AddPhysicsStep(StepHook h) { return _physics.emplace(_nextHook, std::move(h)), _nextHook++; }
int Engine::AddRender(Hook h) { return _render.emplace(_nextHook, std::move(h)), _nextHook++; }
int Engine::AddEndFrame(Hook h) { return _end.emplace(_nextHook, std::move(h)), _nextHook++; }
int Engine::AddQuitListener(Hook h) { return _quit.emplace(_nextHook, std::move(h)), _nextHook++; }
void Engine::RemoveHook(int id) {
  _begin.erase(id);
  _physics.erase(id);
  _render.erase(id);
  _end.erase(id);
  _quit.erase(id);
}

void Engine::UpdateTime() {
  // The cast holds because without a configured clock the constructor always made a ManualClock.
  if (!_config.clock) static_cast<ManualClock*>(_clock)->Advance(_config.frameTime);
  double now = _clock->Seconds();
  // A clock that steps backwards gives a delta of zero, not a negative one.
  double real = std::max(0.0, now - _lastReal);
  _lastReal = now;
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(real);
  // The cap applies before the scale. With a cap of 0.1 and a scale of 0.5, a stall of 0.4 s gives
  // a deltaTime of 0.05, while unscaledDeltaTime stays 0.4.
  Time::deltaTime = std::min(static_cast<float>(real), Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledTime += real;
  Time::realtimeSinceStartup = now;
  Time::timeSinceLevelLoad += Time::deltaTime;
}

bool Engine::Frame() {
  if (_quitDone) return false;
  UpdateTime();
  // Kept aside because deltaTime holds the step length during physics and must be restored after
  // each step.
  const float frameDelta = Time::deltaTime;
  SceneManager::ProcessPendingLoad();
  CallAll(_begin, "an engine hook");
  ForEachScene(Lifecycle::RunStarts);

  // Physics steps from the accumulator of scaled time (none at time scale 0).
  _accumulator += frameDelta;
  int steps = 0;
  // The lower bound keeps the step above zero; with a zero step the accumulator would never
  // shrink.
  const float step = std::max(Time::fixedDeltaTime, 1e-5f);
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over to the
  // next frame. The small tolerance lets a step run when rounding left the sum a hair short.
  while (_accumulator + 1e-9 >= step && steps < maxPhysicsStepsPerFrame) {
    _accumulator -= step;
    ++steps;
    Time::inFixedStep = true;
    Time::deltaTime = step;
    ForEachScene(Lifecycle::RunFixedUpdate);
    CallAll(_physics, "a physics step", step);
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
    ForEachScene(Lifecycle::RunStarts);
  }
  if (steps == maxPhysicsStepsPerFrame) _accumulator = 0;  // too far behind: drop the backlog

  ForEachScene(Lifecycle::RunStarts);
  ForEachScene(Lifecycle::RunUpdate);
  RoutineScheduler::RunRoutines();
  ForEachScene(Lifecycle::RunLateUpdate);
  CallAll(_render, "an engine hook");
  // Comes after the render hooks, so objects destroyed during this frame still have valid memory
  // while those run.
  ForEachScene(Lifecycle::ProcessDestroyed);
  SceneManager::ProcessPendingUnload();
  CallAll(_end, "an engine hook");

  if (_config.maxFrames >= 0 && Time::frameCount >= _config.maxFrames && !_quitRequested) {
    Log::Info("Frame limit reached (" + std::to_string(_config.maxFrames) + "), quitting");
    Quit(0);
  }
  if (_quitRequested) {
    RunQuitPath();
    return false;
  }
  return true;
}

int Engine::Run() {
  while (Frame()) {
  }
  return _exitCode;
}

void Engine::Quit(int exitCode) {
  // The first request wins: later calls do not change the exit code.
  if (_quitRequested) return;
  _quitRequested = true;
  _exitCode = exitCode;
}

void Engine::RunQuitPath() {
  if (_quitDone) return;
  // Set before the hooks run, so a quit hook that calls Frame gets false instead of another frame.
  _quitDone = true;
  ForEachScene(Lifecycle::RunQuit);
  CallAll(_quit, "an engine hook");
}

namespace Application {
void Quit(int exitCode) {
  if (g_current) g_current->Quit(exitCode);
}
bool IsQuitting() { return g_current && g_current->quitRequested(); }
RunMode Mode() { return g_current ? g_current->mode() : RunMode::Headless; }
bool IsHeadless() { return Mode() == RunMode::Headless; }
}  // namespace Application

}  // namespace engine
