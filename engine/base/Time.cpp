/*
 * Defines the shared clock values and the process's monotonic clock. ResetAll repeats the initial
 * values given in the definitions, so a changed default has to be changed in both places.
 */
#include "engine/base/Time.h"

#include <chrono>

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedUnscaledDeltaTime = 0.02f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
double Time::time = 0;
double Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
double Time::timeSinceLevelLoad = 0;
int64_t Time::frameCount = 0;
bool Time::inFixedStep = false;

void Time::ResetAll() {
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = realtimeSinceStartup = timeSinceLevelLoad = 0;
  frameCount = 0;
  inFixedStep = false;
}

double SteadyClock::Seconds() {
  using namespace std::chrono;
  // Set on the first call from any SteadyClock, so all instances share one zero point and the
  // first reading is close to 0.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace engine
