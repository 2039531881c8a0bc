#pragma once
// The run music: a calm and an intense track play together, each behind a low-pass filter; the
// danger of the situation opens one filter and closes the other over 4 s. On an object with two
// children, "Power" (intense) and "Ambient" (calm), each with an audio source and a low-pass filter.
// The run wires the two readings (the run controller's danger score and the primary weapon's last
// attack request, in seconds since level load); unwired they read 0 and "long ago".
#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class AudioLowPassFilter;
}

namespace game {

class InteractiveMusicPlayer final : public engine::Component {
 public:
  static constexpr float CHANGE_HP_TO_POWER = 1500;
  static constexpr float CHANGE_HP_TO_AMBIENT = 700;
  static constexpr float REFRESH_MUSIC_THEME_FROM_AMBIENT = 0.5f;
  static constexpr float REFRESH_MUSIC_THEME_FROM_POWER = 6;
  static constexpr float REFRESH_MUSIC_THEME_AFTER_AMBIENT = 10;
  static constexpr float REFRESH_MUSIC_THEME_AFTER_POWER = 14;
  static constexpr float kSweepSeconds = 4;
  static constexpr float kHotSituationBonus = 400;
  static constexpr float kHotSituationSeconds = 2;

  // 0..1 -> cut-off in Hz: closing and opening sweeps.
  engine::AnimationCurve OffFreqCurve = engine::AnimationCurve::Linear(0, 20000, 1, 0);
  engine::AnimationCurve OnFreqCurve = engine::AnimationCurve::Linear(0, 0, 1, 20000);
  std::string PowerSourceName = "Power";
  std::string AmbientSourceName = "Ambient";

  // The run's readings, shared by every run music player (wired by the run).
  static inline std::function<float()> DangerScore;
  static inline std::function<double()> LastHottestSituation;

  bool isPower = false;
  double _nextTryRefreshTime = 0;

  void Start() override;
  void Update() override;
  // The situation now: the danger score, plus 400 when the last attack request was under 2 s ago.
  float Situation() const;
  engine::AudioLowPassFilter* PowerSourceFilter() const { return _power.Get(); }
  engine::AudioLowPassFilter* AmbientSourceFilter() const { return _ambient.Get(); }

  static void Describe(engine::meta::Members<InteractiveMusicPlayer>& m) {
    using T = InteractiveMusicPlayer;
    m.Field("OffFreqCurve", &T::OffFreqCurve);
    m.Field("OnFreqCurve", &T::OnFreqCurve);
    m.Field("PowerSourceName", &T::PowerSourceName);
    m.Field("AmbientSourceName", &T::AmbientSourceName);
  }

 private:
  void ChangeFreq(engine::Handle<engine::AudioLowPassFilter>& filter, const engine::AnimationCurve& curve,
                  float delay, engine::RoutineId& running);
  engine::Routine Sweep(engine::Handle<engine::AudioLowPassFilter> filter, engine::AnimationCurve curve,
                        float delay);
  engine::Handle<engine::AudioLowPassFilter> _power, _ambient;
  engine::RoutineId _powerSweep = 0, _ambientSweep = 0;
};

}  // namespace game
