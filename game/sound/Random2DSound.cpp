/*
 * Runs one routine per enabled period that alternates a random pause with a sound; disabling stops
 * it. The virtual Pan lets a subclass change the drawn pan without its own loop.
 */
#include "game/sound/Random2DSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundExtension.h"

namespace game {

void Random2DSound::OnEnable() {
  if (gameObject().activeInHierarchy()) _loop = StartRoutine(Loop());
}

void Random2DSound::OnDisable() {
  StopRoutine(_loop);
  _loop = 0;
}

engine::Routine Random2DSound::Loop() {
  while (true) {
    co_await engine::WaitSeconds{engine::Random::Range(pauseRange.x, pauseRange.y)};
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    // Goes back to the pause, so a missing source is looked for again after another wait.
    if (!source) continue;
    if (auto clip = SoundExtension::Play(*source, &soundEffect)) {
      source->panStereo = Pan(engine::Random::Range(panRange.x, panRange.y));
      co_await engine::WaitSeconds{clip->length()};
    }
  }
}

// For example, -0.2 becomes -0.75 and 0.3 becomes 0.75, while -0.9 stays.
float Random2DSoundNew::Pan(float drawn) const {
  if (drawn >= -0.75f && drawn < 0.0f) return -0.75f;
  if (drawn >= 0.0f && drawn < 0.75f) return 0.75f;
  return drawn;
}

}  // namespace game
