#pragma once
// Random one-shot ambient sounds: while enabled, waits a random time in pauseRange, plays
// soundEffect on its object's audio source and, when a clip was set, pans the source to a random
// value in panRange and waits the clip's length. Random2DSoundNew pushes the pan out to the sides.
#include <glm/vec2.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/sound/SoundEffect.h"

namespace game {

class Random2DSound : public engine::Component {
 public:
  SoundEffect soundEffect;
  glm::vec2 panRange{-1.0f, 1.0f};
  glm::vec2 pauseRange{4.0f, 10.0f};
  void OnEnable() override;
  void OnDisable() override;
  // The pan for a drawn value (as drawn here; pushed out in the side variant).
  virtual float Pan(float drawn) const { return drawn; }
  static void Describe(engine::meta::Members<Random2DSound>& m) {
    m.Field("soundEffect", &Random2DSound::soundEffect);
    m.Field("panRange", &Random2DSound::panRange);
    m.Field("pauseRange", &Random2DSound::pauseRange);
  }

 private:
  engine::Routine Loop();
  engine::RoutineId _loop = 0;
};

class Random2DSoundNew final : public Random2DSound {
 public:
  // [-0.75, 0) becomes -0.75, [0, 0.75) becomes 0.75, others stay.
  float Pan(float drawn) const override;
  static void Describe(engine::meta::Members<Random2DSoundNew>& m) { m.Base<Random2DSound>(); }
};

}  // namespace game
