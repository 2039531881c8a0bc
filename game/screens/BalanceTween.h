#pragma once
// A shown money balance that runs to the real one over a fixed time, frame by frame, and always ends
// on the exact 64-bit value (intermediate steps are computed in long double and never overshoot).
#include <cstdint>

namespace game {

class BalanceTween {
 public:
  explicit BalanceTween(float duration = 1.0f) : _duration(duration) {}
  // Starts a run from the value shown now to `target`; false (and nothing starts) when the shown
  // value already is the target.
  bool RunTo(std::int64_t target);
  // Jumps to `value` at once.
  void Set(std::int64_t value);
  // Advances by `dt` seconds; answers the value to show.
  std::int64_t Step(float dt);
  std::int64_t Shown() const { return _shown; }
  std::int64_t Target() const { return _to; }
  bool Running() const { return _running; }

 private:
  float _duration;
  float _elapsed = 0;
  bool _running = false;
  std::int64_t _from = 0, _to = 0, _shown = 0;
};

}  // namespace game
