#pragma once
// The sound table (book "SoundEffects/SoundEffects"): the clips of the run screen, the finish screen
// and slow motion. The fields arrive with the sound code; add them here (each in Describe).
#include "engine/meta/Members.h"

namespace game {

struct SoundEffectsBook {
  static void Describe(engine::meta::Members<SoundEffectsBook>& m) {}
};

}  // namespace game
