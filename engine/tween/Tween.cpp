/*
 * Turns elapsed seconds into eased progress and hands it to the driver's apply. Advance() is the
 * per-frame path: liveness test, delay, begin once, whole loops, then the partial loop. Endings go
 * through Finish(), which clears _active before the callbacks run, so a callback that kills its
 * own tween does nothing. _begun survives an ending, so Restart() reuses the start values captured
 * the first time.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween::Tween(float duration, Driver driver)
    : _duration(std::max(duration, 0.0f)), _driver(std::move(driver)) {}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(seconds, 0.0f);
  if (!_begun) _delayLeft = _delay;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  _useCurve = false;
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  _curve = std::move(curve);
  _useCurve = true;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  _unscaled = unscaled;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero becomes one loop; a negative count repeats forever, because Advance() only ends a tween
  // when _loops >= 0.
  _loops = loops == 0 ? 1 : loops;
  _loopType = type;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  _id = std::move(id);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
  _onStart = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  _onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  _onComplete = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  _onKill = std::move(f);
  return *this;
}

float Tween::Progress(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // Odd Yoyo loops are mirrored before easing, so the way back retraces the same curve: on loop 1,
  // t = 0.25 is evaluated at 0.75.
  if (_loopType == LoopType::Yoyo && (_loop % 2) == 1) t = 1 - t;
  return _useCurve ? _curve.Evaluate(t) : EaseValue(_ease, t);
}

void Tween::Finish(bool completed) {
  if (!_active) return;
  _active = false;
  _completed = completed;
  auto self = shared_from_this();  // callbacks may drop the last outside reference
  try {
    if (completed && _onComplete) _onComplete();
    if (_onKill) _onKill();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a tween callback: ") + e.what());
  }
}

void Tween::Kill(bool complete) {
  if (!_active) return;
  if (complete) {
    Complete();
    return;
  }
  Finish(false);
}

void Tween::Complete() {
  if (!_active) return;
  bool alive = (!_link || _link()) && (!_driver.alive || _driver.alive());
  if (alive) {
    if (!_begun) {
      _begun = true;
      if (_driver.begin) _driver.begin();
    }
    // The last loop's index decides the Yoyo direction and the Incremental offset: with 2 Yoyo
    // loops, _loop = 1 turns Progress(1) into the start value. An endless tween ends in its
    // current loop.
    if (_loops > 0) _loop = _loops - 1;
    if (_driver.apply) _driver.apply(Progress(1), _loopType == LoopType::Incremental ? _loop : 0);
    _loop = std::max(_loops, 1);
  }
  Finish(alive);
}

void Tween::Restart(bool skipDelay) {
  _elapsed = 0;
  _loop = 0;
  _delayLeft = skipDelay ? 0 : _delay;
  _paused = false;
  _completed = false;
  bool wasActive = _active;
  _active = true;
  if (_begun && _driver.apply && (!_driver.alive || _driver.alive())) _driver.apply(Progress(0), 0);
  if (!wasActive) Tweens::Track(shared_from_this());
}

bool Tween::Advance(float seconds) {
  if (!_active) return false;
  if (_paused) return true;
  if ((_link && !_link()) || (_driver.alive && !_driver.alive())) {
    Finish(false);
    return false;
  }
  if (_delayLeft > 0) {
    _delayLeft -= seconds;
    if (_delayLeft > 0) return true;
    // Time past the delay counts towards the first loop: 0.1 left and a step of 0.25 give 0.15.
    seconds = -_delayLeft;
    _delayLeft = 0;
  }
  try {
    if (!_begun) {
      _begun = true;
      if (_driver.begin) _driver.begin();
      if (_onStart) _onStart();
    }
    _elapsed += seconds;
    // One long step can finish several loops: duration 1, _elapsed 2.5 and 3 loops apply the end
    // value twice and leave 0.5 in loop 2.
    while (_duration <= 0 || _elapsed >= _duration) {
      if (_driver.apply) _driver.apply(Progress(1), _loopType == LoopType::Incremental ? _loop : 0);
      ++_loop;
      if (_loops >= 0 && _loop >= _loops) {
        _elapsed = _duration;
        if (_onUpdate) _onUpdate();
        Finish(true);
        return false;
      }
      // Without a duration the loop condition stays true, so the break limits an endless tween to
      // one loop per call.
      if (_duration <= 0) {
        _elapsed = 0;
        break;
      }
      _elapsed -= _duration;
    }
    if (_driver.apply && _duration > 0)
      _driver.apply(Progress(_elapsed / _duration), _loopType == LoopType::Incremental ? _loop : 0);
    if (_onUpdate) _onUpdate();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a tween: ") + e.what());
    Finish(false);
    return false;
  }
  return _active;
}

}  // namespace engine
