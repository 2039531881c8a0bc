/*
 * Polls a situation score at timed intervals and crossfades two tracks by sweeping their low-pass
 * cut-offs in opposite directions. Start finds the filters and sets the calm state; Update
 * compares the score with two thresholds and, on a change, starts one sweep routine for each
 * filter present. isPower holds the current side and _nextTryRefreshTime the earliest moment of
 * the next check.
 */
#include "game/sound/InteractiveMusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// Searches direct children only and stops at the first name match, so a match without a filter
// gives null even if a later sibling has the same name.
engine::AudioLowPassFilter* FindFilter(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) {
      return child->gameObject().GetComponent<engine::AudioLowPassFilter>();
    }
  }
  return nullptr;
}
}  // namespace

void InteractiveMusicPlayer::Start() {
  _power = FindFilter(gameObject(), PowerSourceName);
  _ambient = FindFilter(gameObject(), AmbientSourceName);
  if (!_power || !_ambient) {
    engine::Log::Error("InteractiveMusicPlayer on " + gameObject().name() + " needs children \"" +
                       PowerSourceName + "\" and \"" + AmbientSourceName + "\" with low-pass filters");
  }
  if (_power) _power->SetCutoffFrequency(0);
  if (_ambient) _ambient->SetCutoffFrequency(20000);
  isPower = false;
  _nextTryRefreshTime = 0;
}

float InteractiveMusicPlayer::Situation() const {
  float situation = DangerScore ? DangerScore() : 0.0f;
  const double last = LastHottestSituation ? LastHottestSituation() : -100.0;
  // With the last attack at 10 s and now 11.5 s, a score of 1200 becomes 1600 and passes the 1500
  // threshold. The fallback of -100 is too far back to earn the bonus.
  if (engine::Time::timeSinceLevelLoad - last < kHotSituationSeconds) situation += kHotSituationBonus;
  return situation;
}

void InteractiveMusicPlayer::Update() {
  const double now = engine::Time::timeSinceLevelLoad;
  if (now < _nextTryRefreshTime) return;
  const float situation = Situation();
  // The gap between the thresholds stops flapping: a score of 1000 keeps whichever track is open.
  // A switch to power also holds for 14 s before the next check, a switch back for 10 s.
  if (!isPower && situation >= CHANGE_HP_TO_POWER) {
    ChangeFreq(_ambient, OffFreqCurve, 0, _ambientSweep);
    ChangeFreq(_power, OnFreqCurve, 0, _powerSweep);
    isPower = true;
    _nextTryRefreshTime = now + REFRESH_MUSIC_THEME_AFTER_POWER;
  } else if (isPower && situation <= CHANGE_HP_TO_AMBIENT) {
    ChangeFreq(_ambient, OnFreqCurve, 0, _ambientSweep);
    ChangeFreq(_power, OffFreqCurve, 0, _powerSweep);
    isPower = false;
    _nextTryRefreshTime = now + REFRESH_MUSIC_THEME_AFTER_AMBIENT;
  } else {
    _nextTryRefreshTime = now + (isPower ? REFRESH_MUSIC_THEME_FROM_POWER : REFRESH_MUSIC_THEME_FROM_AMBIENT);
  }
}

void InteractiveMusicPlayer::ChangeFreq(engine::Handle<engine::AudioLowPassFilter>& filter,
                                        const engine::AnimationCurve& curve, float delay,
                                        engine::RoutineId& running) {
  if (!filter) return;
  // Ends this filter's earlier sweep first; otherwise two routines would write the same cut-off
  // each frame.
  StopRoutine(running);
  running = StartRoutine(Sweep(filter, curve, delay));
}

// Filter and curve are taken by value because the routine runs on after the caller's references
// may have ended.
engine::Routine InteractiveMusicPlayer::Sweep(engine::Handle<engine::AudioLowPassFilter> filter,
                                              engine::AnimationCurve curve, float delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  float elapsed = 0;
  while (elapsed < kSweepSeconds) {
    if (!filter) co_return;
    filter->SetCutoffFrequency(curve.Evaluate(elapsed / kSweepSeconds));
    co_await engine::WaitFrame{};
    // Unscaled time keeps the sweep at 4 s whatever the time scale.
    elapsed += engine::Time::unscaledDeltaTime;
  }
  // The loop leaves before evaluating 1, so this lands exactly on the curve's end value.
  if (filter) filter->SetCutoffFrequency(curve.Evaluate(1));
}

}  // namespace game
