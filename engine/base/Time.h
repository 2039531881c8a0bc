#pragma once
// The engine's clocks as gameplay sees them. Written only by the frame loop (engine::Engine);
// everything else reads. Gameplay reads time only from here, never from the wall clock.
#include <cstdint>

namespace engine {

// A source of real seconds. The windowed loop uses a steady clock; headless runs and tests use a
// virtual clock that advances by exactly the frame time.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Seconds() = 0;
};

// A clock that only moves when told to; for tests and headless runs.
class ManualClock final : public IClock {
 public:
  double Seconds() override { return _now; }
  void Advance(double seconds) { _now += seconds; }
  void Set(double seconds) { _now = seconds; }

 private:
  double _now = 0;
};

// The process's monotonic clock.
class SteadyClock final : public IClock {
 public:
  double Seconds() override;
};

struct Time {
  static float deltaTime;  // scaled seconds of the current frame (or the fixed step inside FixedUpdate)
  static float unscaledDeltaTime;  // real seconds of the current frame
  static float timeScale;          // product applied to deltaTime; set through SetTimeScale
  static float fixedDeltaTime;     // seconds of one physics step (scaled by the game, see TimeScaleManager)
  static float fixedUnscaledDeltaTime;  // the physics step at time scale 1 (engine setting, 0.02 s)
  static float maximumDeltaTime;        // frames longer than this are clamped (scaled seconds)
  static double time;                   // scaled seconds since start
  static double unscaledTime;           // real seconds since start, advanced frame by frame
  static double realtimeSinceStartup;   // real seconds since start, read from the clock
  static double timeSinceLevelLoad;     // scaled seconds since the current scene finished loading
  static int64_t frameCount;            // frames started since the engine began
  static bool inFixedStep;              // true while FixedUpdate callbacks run

  static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
  // Back to process-start values; the engine calls it when it is created.
  static void ResetAll();
};

}  // namespace engine
