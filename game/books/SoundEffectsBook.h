#pragma once
// The sound table (book "SoundEffects/SoundEffects"): the clips of the run screen, the finish screen
// and slow motion.
#include "engine/meta/Members.h"
#include "game/sound/SoundEffect.h"

namespace game {

struct SoundEffectsBook {
  SoundClip MissionDoneSound;
  SoundClip FinishScreenDone;
  SoundClip FinishScreenFail;
  SoundClip SlowMo;
  static void Describe(engine::meta::Members<SoundEffectsBook>& m) {
    m.Field("MissionDoneSound", &SoundEffectsBook::MissionDoneSound);
    m.Field("FinishScreenDone", &SoundEffectsBook::FinishScreenDone);
    m.Field("FinishScreenFail", &SoundEffectsBook::FinishScreenFail);
    m.Field("SlowMo", &SoundEffectsBook::SlowMo);
  }
};

}  // namespace game
