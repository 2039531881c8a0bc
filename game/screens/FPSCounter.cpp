/*
 * Counts updates while running and turns them into a rate each time a window of at least half a
 * second has passed.
 */
#include "game/screens/FPSCounter.h"

#include <cmath>

#include "engine/base/Time.h"

namespace game {

void FPSCounter::StartCounter() {
  _running = true;
  _frames = 0;
  _windowStart = engine::Time::unscaledTime;
}

std::string FPSCounter::Info() const {
  return "fps:" + std::to_string(static_cast<int>(std::lround(_fps))) + "\n" + ExtraText;
}

void FPSCounter::Update() {
  if (!_running) return;
  ++_frames;
  const double span = engine::Time::unscaledTime - _windowStart;
  if (span >= 0.5) {
    // Divides by the real span, not 0.5: 33 frames in 0.55 s give 60.
    _fps = static_cast<float>(_frames / span);
    _frames = 0;
    _windowStart = engine::Time::unscaledTime;
  }
}

}  // namespace game
