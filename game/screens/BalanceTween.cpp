#include "game/screens/BalanceTween.h"

#include <cmath>

namespace game {

bool BalanceTween::RunTo(std::int64_t target) {
  if (target == _shown) {
    _running = false;
    _to = target;
    return false;
  }
  _from = _shown;
  _to = target;
  _elapsed = 0;
  _running = true;
  return true;
}

void BalanceTween::Set(std::int64_t value) {
  _from = _to = _shown = value;
  _running = false;
}

std::int64_t BalanceTween::Step(float dt) {
  if (!_running) return _shown;
  _elapsed += dt;
  if (_duration <= 0 || _elapsed >= _duration) {
    _shown = _to;
    _running = false;
    return _shown;
  }
  const long double t = static_cast<long double>(_elapsed) / _duration;
  const long double span = static_cast<long double>(_to) - static_cast<long double>(_from);
  const long double step = std::trunc(span * t);  // towards the start: never past the target
  // The sum lies between the two ends, so it fits; 128 bits keep the way there from overflowing.
  _shown = static_cast<std::int64_t>(static_cast<__int128>(_from) + static_cast<__int128>(step));
  return _shown;
}

}  // namespace game
