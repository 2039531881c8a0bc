#pragma once
// The frame loop. One thread; each frame:
//   time -> pending scene load -> begin-frame hooks (input) -> Start -> physics steps (FixedUpdate,
//   physics hooks) from an accumulator of scaled time -> Start -> Update -> sequences -> LateUpdate
//   -> render hooks -> deferred destruction -> scene unload.
// Windowed, offscreen and headless runs share this loop; they differ only in the clock and hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Time.h"
#include "engine/meta/LocalDateTime.h"

namespace engine {

enum class RunMode { Windowed, Offscreen, Headless };
const char* RunModeName(RunMode mode);

struct EngineConfig {
  RunMode mode = RunMode::Headless;
  std::string firstScene;         // loaded before the first frame; empty: none
  double frameTime = 1.0 / 60.0;  // virtual frame length (headless, offscreen, tests)
  int64_t maxFrames = -1;         // quit through the normal path after this many frames; -1: no limit
  IClock* clock = nullptr;        // real-time source; null: a virtual clock advanced by frameTime
                                  // (windowed runs pass a SteadyClock)
  // When set, the engine installs a calendar that starts here and follows its clock (so a headless
  // run's days pass with its frames and repeat with the same start), and puts the system calendar
  // back when it ends. Unset: the calendar is left as it is.
  std::optional<meta::LocalDateTime> calendarStart;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the process (one at a time); null when none exists.
  static Engine* Current();

  const EngineConfig& config() const { return _config; }
  RunMode mode() const { return _config.mode; }

  // One frame. With a virtual clock the clock advances by frameTime first. Returns false when the
  // loop should stop (quit requested and handled).
  bool Frame();
  // Frames until quit. Returns the process exit code set by Quit.
  int Run();
  // Asks for quit: the current frame finishes, then OnApplicationQuit hooks and quit listeners run.
  void Quit(int exitCode = 0);
  bool quitRequested() const { return _quitRequested; }
  bool hasQuit() const { return _quitDone; }

  // Subsystems plug into the frame here. Each returns an id for Remove.
  using Hook = std::function<void()>;
  using StepHook = std::function<void(float step)>;
  int AddBeginFrame(Hook h);
  int AddPhysicsStep(StepHook h);  // after FixedUpdate of every physics step
  int AddRender(Hook h);
  int AddEndFrame(Hook h);
  int AddQuitListener(Hook h);
  void RemoveHook(int id);

  // The longest physics catch-up per frame (steps); later steps are dropped.
  int maxPhysicsStepsPerFrame = 16;

 private:
  void RunQuitPath();
  void UpdateTime();

  EngineConfig _config;
  std::unique_ptr<IClock> _ownClock;
  IClock* _clock;
  double _lastReal = 0;
  double _accumulator = 0;
  bool _quitRequested = false;
  bool _quitDone = false;
  int _exitCode = 0;
  int _nextHook = 1;
  std::map<int, Hook> _begin, _render, _end, _quit;
  std::map<int, StepHook> _physics;
};

// Short forms for game code.
namespace Application {
void Quit(int exitCode = 0);
bool IsQuitting();
RunMode Mode();
bool IsHeadless();
}  // namespace Application

}  // namespace engine
